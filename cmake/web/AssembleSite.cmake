# Puts the web build's site together (cmake -P): the module from BUILD, the page from PAGE,
# the icons drawn from the content's art, and the service worker with the list of every file
# it keeps and a version made from their sums (a changed file is fetched anew).
file(MAKE_DIRECTORY ${SITE})
foreach(f joyburrow.js joyburrow.wasm joyburrow.data joyburrow.worker.js)
  file(COPY_FILE ${BUILD}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()
foreach(f index.html joyburrow-page.js manifest.webmanifest)
  file(COPY_FILE ${PAGE}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()
# The engine's scripts that run beside the module (the page's and the service worker's).
foreach(f joyburrow-storage.js joyburrow-audio.js)
  file(COPY_FILE ${ENGINE}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()

# The icon: Fennick on the app's lilac, drawn by rsvg-convert from the character's own SVG.
get_filename_component(repo ${PAGE}/../../.. ABSOLUTE)
file(READ ${repo}/assets/art/characters/Fennick_idle_right.svg character)
string(REGEX REPLACE "<\\?xml[^>]*>" "" character "${character}")
foreach(kind plain maskable)
  if(kind STREQUAL plain)
    set(back "<rect width='512' height='512' rx='112' fill='#8e6cc4'/>")
    set(place "x='36' y='118' width='440' height='328'")
  else()
    # A maskable icon keeps its picture inside the middle 80 %.
    set(back "<rect width='512' height='512' fill='#8e6cc4'/>")
    set(place "x='96' y='160' width='320' height='238'")
  endif()
  # The character's own <svg> tag gets its place; the drawing inside stays as it is.
  string(FIND "${character}" ">" tagEnd)
  string(SUBSTRING "${character}" 0 ${tagEnd} tag)
  string(SUBSTRING "${character}" ${tagEnd} -1 body)
  string(REGEX REPLACE "width=\"[0-9.]+\" height=\"[0-9.]+\"" "${place}" tag "${tag}")
  set(placed "${tag}${body}")
  file(WRITE ${SITE}/icon-${kind}.svg
    "<svg xmlns='http://www.w3.org/2000/svg' width='512' height='512' viewBox='0 0 512 512'>${back}<circle cx='256' cy='300' r='170' fill='#b79be0'/>${placed}</svg>\n")
endforeach()
find_program(RSVG rsvg-convert REQUIRED)
foreach(size 192 512)
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${SITE}/icon-${size}.png
    ${SITE}/icon-plain.svg COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND ${RSVG} -w 512 -h 512 -o ${SITE}/icon-maskable-512.png
  ${SITE}/icon-maskable.svg COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${SITE}/icon-plain.svg ${SITE}/icon-maskable.svg)

set(kept index.html joyburrow-page.js joyburrow-storage.js joyburrow-audio.js manifest.webmanifest
  joyburrow.js joyburrow.wasm joyburrow.data joyburrow.worker.js icon-192.png icon-512.png
  icon-maskable-512.png)
set(list "")
set(sums "")
foreach(f ${kept})
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND sums "${sum}")
  string(APPEND list "'./${f}', ")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${PAGE}/sw.js worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "['./', ${list}]" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
