# Drawing, text and the window: GL is loaded at run time from EGL or SDL, never linked.
# zlib inflates the pictures embedded in particle files.
pkg_check_modules(ENGINE_GFX REQUIRED IMPORTED_TARGET egl sdl2 freetype2 harfbuzz fontconfig zlib)
target_link_libraries(zandoriks_engine PUBLIC PkgConfig::ENGINE_GFX)
