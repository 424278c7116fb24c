#pragma once

#include <string_view>

// -1 when the name denotes something present in the file system, 0 when it does not.
// Never lets the system show an error box of its own.
int FileExists(std::string_view name);
