# Network tests run a real HTTP(S) server on 127.0.0.1 inside the test program.
pkg_check_modules(TEST_NET REQUIRED IMPORTED_TARGET cpp-httplib openssl)
foreach(suite engine_tests common_tests)
  if(TARGET ${suite})
    target_link_libraries(${suite} PRIVATE PkgConfig::TEST_NET)
  endif()
endforeach()
