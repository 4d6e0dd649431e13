# Service tests run the local services server inside the test program, on 127.0.0.1.
foreach(suite platform_tests common_tests game_tests host_tests)
  if(TARGET ${suite})
    target_link_libraries(${suite} PRIVATE zandoriks::server)
  endif()
endforeach()

# The shared-database tests run the stand-alone server in processes of their own.
if(TARGET server_tests)
  add_dependencies(server_tests zandoriks_services)
endif()

# The PostgreSQL helper of the server tests makes its databases with libpq itself; the server
# loads libpq only when it opens such a store.
if(TARGET server_tests)
  pkg_check_modules(TEST_PQ REQUIRED IMPORTED_TARGET libpq)
  target_link_libraries(server_tests PRIVATE PkgConfig::TEST_PQ)
endif()
