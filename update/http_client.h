// Fetches one URL over plain HTTP/1.1 and appends the response body to the
// caller's stream.
#pragma once

#include <sstream>
#include <string>

// False on a failed connection, a non-success status, a time-out, an
// oversized body or a body that disagrees with its declared length.
bool fetch_httpfile(std::stringstream& sink, const std::string& url);
