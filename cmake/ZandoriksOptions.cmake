# Project-wide compile settings, applied per target so imported libraries stay untouched.

set(ZANDORIKS_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-align -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
# GCC's spelling; clang (fuzzing, the web page) has no such option.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ZANDORIKS_WARNINGS -Wshadow=local)
endif()
if(ZANDORIKS_WERROR)
  list(APPEND ZANDORIKS_WARNINGS -Werror)
endif()

if(ZANDORIKS_SANITIZE)
  set(ZANDORIKS_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
endif()

# Floating-point results must not depend on the processor: ARM64 compilers fuse multiplies and
# adds by default, which rounds differently, so a seeded run played differently on a phone.
set(ZANDORIKS_FLOAT_FLAGS -ffp-contract=off)

# zandoriks_setup_target(<target>): warnings, sanitizers, float rules and root-relative includes.
function(zandoriks_setup_target target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:${ZANDORIKS_WARNINGS}> ${ZANDORIKS_FLOAT_FLAGS})
  if(ZANDORIKS_SANITIZE)
    target_compile_options(${target} PRIVATE ${ZANDORIKS_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${ZANDORIKS_SANITIZER_FLAGS})
  endif()
endfunction()

# zandoriks_glob_sources(<var> <dir>): every C++ source below a folder. New files join the
# build at the next configure; CONFIGURE_DEPENDS makes the build notice them itself.
function(zandoriks_glob_sources var dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${var} ${found} PARENT_SCOPE)
endfunction()
