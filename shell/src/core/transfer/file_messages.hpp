#pragma once

#include <string>

namespace vorla {

// "Could not write /x/y.csv: Permission denied", from a file error such as
// "cannot create /x/y.csv.tmp: Permission denied": the user chose the path,
// not the temporary file beside it.
std::string could_not(const std::string& verb, const std::string& path, const std::string& error);

} // namespace vorla
