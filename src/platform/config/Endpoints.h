// Every host and address the program contacts is a setting whose default is the published
// address. Tests point them at 127.0.0.1: in process with SetEndpoint, or from outside with the
// environment variable ORVANE_ENDPOINT_<NAME> (the name upper-cased, e.g.
// ORVANE_ENDPOINT_OFFICIALLIBRARIESBASEURL).
#pragma once

#include <string>
#include <string_view>

namespace orvane::config {

// The value set in process, else the environment's, else `defaultValue`. Thread-safe.
std::string Endpoint(std::string_view name, std::string_view defaultValue);
void SetEndpoint(std::string_view name, std::string value);
void ClearEndpoint(std::string_view name);
void ClearEndpoints();

}  // namespace orvane::config
