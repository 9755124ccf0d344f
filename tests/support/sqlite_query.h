#pragma once

#include <map>
#include <string>

namespace support {

/// The first column of the first row of `sql` on the database at `path`, opened read-only
/// (waiting out another writer for up to two seconds): "<cannot open>" or "<no row>" when
/// there is none, so a failed look reads plainly in the test's message.
std::string QueryText(const std::string& path, const char* sql);

/// Every row of a two-column `sql` as first column → second column.
std::map<std::string, std::string> QueryPairs(const std::string& path, const char* sql);

}  // namespace support
