# The phones' processor: 64-bit ARM, built with Debian's cross compiler against the arm64
# libraries installed beside the native ones (multiarch, under /usr/lib/aarch64-linux-gnu).
# Test programs run under qemu-user, which finds the arm64 loader and libraries in the same
# multiarch folders.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

find_program(ZANDORIKS_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZANDORIKS_QEMU_AARCH64})

# pkg-config answers with the arm64 .pc files only.
find_program(PKG_CONFIG_EXECUTABLE NAMES aarch64-linux-gnu-pkg-config REQUIRED)

# Build tools come from this machine, libraries and headers only from the arm64 side.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's libpq-dev is not multiarch: it cannot sit beside the native one. The arm64 build
# links the arm64 runtime library (libpq5:arm64) with the native package's headers, which are
# the same on both 64-bit processors.
set(ZANDORIKS_ARM64_LIBPQ /usr/lib/aarch64-linux-gnu/libpq.so.5)
get_property(_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT _in_try_compile AND NOT EXISTS /usr/lib/aarch64-linux-gnu/pkgconfig/libpq.pc AND EXISTS ${ZANDORIKS_ARM64_LIBPQ}
   AND EXISTS /usr/include/postgresql/libpq-fe.h AND CMAKE_BINARY_DIR)
  set(_libpq_dir ${CMAKE_BINARY_DIR}/arm64-libpq)
  file(MAKE_DIRECTORY ${_libpq_dir})
  file(CREATE_LINK ${ZANDORIKS_ARM64_LIBPQ} ${_libpq_dir}/libpq.so SYMBOLIC)
  file(WRITE ${_libpq_dir}/libpq.pc
    "Name: libpq\nDescription: PostgreSQL client library\nVersion: 15\n"
    "Cflags: -I/usr/include/postgresql\nLibs: -L${_libpq_dir} -lpq\n")
  set(ENV{PKG_CONFIG_PATH} ${_libpq_dir})
endif()
