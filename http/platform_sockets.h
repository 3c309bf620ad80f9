// The platform's declarations of the name resolver (getaddrinfo and its
// addrinfo list) and of the socket address types, for the portable part of
// the socket layer. Only the header that declares them differs.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif
