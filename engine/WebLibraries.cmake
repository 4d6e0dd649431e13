# The browser build's libraries, made for WebAssembly from Debian's sources by scripts/web-deps
# into ZANDORIKS_WEB_DEPS; WebGL, sound decoding and fetch come from the browser.
set(WEB_DEPS "${ZANDORIKS_WEB_DEPS}")
if(NOT EXISTS "${WEB_DEPS}/done")
  message(FATAL_ERROR "ZANDORIKS_WEB_DEPS must name the folder scripts/web-deps printed")
endif()
target_include_directories(zandoriks_engine SYSTEM PUBLIC
  ${WEB_DEPS}/include ${WEB_DEPS}/include/freetype2 ${WEB_DEPS}/include/harfbuzz)
target_link_libraries(zandoriks_engine PUBLIC
  ${WEB_DEPS}/lib/libtinyxml2.a ${WEB_DEPS}/lib/libharfbuzz.a ${WEB_DEPS}/lib/libfreetype.a
  ${WEB_DEPS}/lib/libpng.a ${WEB_DEPS}/lib/libz.a)
target_link_options(zandoriks_engine PUBLIC -sFETCH=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1)
