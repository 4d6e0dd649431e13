#HTTP transfers. libcurl's headers only: the library is loaded when the first client needs it.
pkg_check_modules(CURL REQUIRED libcurl)
    target_include_directories(zandoriks_engine SYSTEM PRIVATE ${CURL_INCLUDE_DIRS})
    target_link_libraries(zandoriks_engine PRIVATE ${CMAKE_DL_LIBS})
