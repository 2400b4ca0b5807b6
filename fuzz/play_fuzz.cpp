// libFuzzer entry: feeds each input to fuzz::PlayScript (see FuzzTargets.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTargets.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected input would log a line; millions of them only slow the run down.
    pellora::Log::SetStderrLevel(
        static_cast<pellora::LogLevel>(static_cast<int>(pellora::LogLevel::Error) + 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pellora::fuzz::PlayScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
