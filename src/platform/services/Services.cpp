/*
 * Keeps the pointer to the installed services, which ScopedServices sets and restores, and throws
 * instead of dereferencing it when null.
 */
#include "platform/services/Services.h"

#include <stdexcept>

#include "platform/services/Application.h"

namespace pellora {

Services* Services::s_current = nullptr;

const std::filesystem::path& Services::DataFolder() const { return _application->DataFolder(); }

Services& Services::Current() {
    if (!s_current)
        throw std::logic_error("no services installed: the program or test must install them first");
    return *s_current;
}

}  // namespace pellora
