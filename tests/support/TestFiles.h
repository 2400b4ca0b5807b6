#pragma once

// Reading and writing whole files in tests, with plain streams, so the storage code under test is
// not used to check itself.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pellora::testfiles {

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Spit(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace pellora::testfiles
