# Sound.
# SDL_mixer's headers only: the library is loaded when a sound device is first opened.
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
target_include_directories(zandoriks_engine SYSTEM PRIVATE ${SDL2_MIXER_INCLUDE_DIRS})
target_link_libraries(zandoriks_engine PRIVATE ${CMAKE_DL_LIBS})
# ALSA's own diagnostics are kept quiet; a machine without a sound card gets one clear line.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(zandoriks_engine PRIVATE PkgConfig::ALSA)
