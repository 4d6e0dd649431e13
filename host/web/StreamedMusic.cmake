# Copies the music tracks beside the page and writes streamed.js, the list of files the page
# fetches when first played instead of packing them with the other assets.
file(GLOB tracks RELATIVE ${RESOURCES} ${RESOURCES}/sound/game_music*)
file(MAKE_DIRECTORY ${PAGE}/resources/sound)
set(names "")
foreach(t ${tracks})
  file(COPY ${RESOURCES}/${t} DESTINATION ${PAGE}/resources/sound)
  list(APPEND names "\"/resources/${t}\"")
endforeach()
list(JOIN names ", " joined)
file(WRITE ${PAGE}/streamed.js "var zandoriksStreamed = [${joined}];\n")
