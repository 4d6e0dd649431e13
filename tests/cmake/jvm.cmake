# The JVM tests start a real JVM with the Java classes of host/java on its class path.
find_package(JNI REQUIRED COMPONENTS JVM)
if(TARGET common_tests AND TARGET zandoriks_java_host)
  target_link_libraries(common_tests PRIVATE ${JAVA_JVM_LIBRARY})
  add_dependencies(common_tests zandoriks_java_host)
  target_compile_definitions(common_tests PRIVATE
    ZANDORIKS_JAVA_CLASS_PATH="${ZANDORIKS_JAVA_CLASS_PATH}")
  # The native entries must be visible to the JVM by their names.
  set_target_properties(common_tests PROPERTIES ENABLE_EXPORTS ON)
endif()
