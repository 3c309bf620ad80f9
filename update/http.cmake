# The in-house HTTP client: a socket layer with a Windows Sockets side and a
# POSIX side, and the client above it.
if(WIN32)
  set(http_socket_source socket_win32.cpp)
else()
  set(http_socket_source socket_posix.cpp)
endif()
add_library(http_client STATIC
  ${CMAKE_CURRENT_LIST_DIR}/http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/${http_socket_source})
target_link_libraries(http_client PUBLIC quern)
if(WIN32)
  target_link_libraries(http_client PUBLIC ws2_32)
endif()
