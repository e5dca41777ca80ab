# Writes the app's scalable icon: the icon picture (ICON) with one frame of the content's art
# (ART, frame id FRAME) put in place of its marker comment
#   <!-- unicorn: x="X" y="Y" width="W" height="H" -->
# as an inner <svg> that shows exactly the frame's box, so the icon is one self-contained file.
# Run as: cmake -DICON=... -DART=... -DFRAME=... -DOUT=... -P compose_icon.cmake
file(READ ${ICON} icon)
file(READ ${ART} art)
string(REGEX MATCH "<!-- unicorn: (x=\"[0-9.]+\" y=\"[0-9.]+\" width=\"[0-9.]+\" height=\"[0-9.]+\") -->"
  marker "${icon}")
if(NOT marker)
  message(FATAL_ERROR "compose_icon: ${ICON} has no <!-- unicorn: x= y= width= height= --> marker")
endif()
set(place "${CMAKE_MATCH_1}")
string(REGEX MATCH "<g id=\"${FRAME}\" class=\"frame\">[ \t\r\n]*<rect x=\"([0-9.]+)\" y=\"([0-9.]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\""
  frame "${art}")
if(NOT frame)
  message(FATAL_ERROR "compose_icon: ${ART} has no frame ${FRAME} with its box")
endif()
set(box "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}")
# The art's own root element gives way to one placed and cut to the frame's box.
string(REGEX REPLACE "^.*<svg[^>]*>" "" inner "${art}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" inner "${inner}")
set(nested "<svg ${place} viewBox=\"${box}\" preserveAspectRatio=\"xMidYMid meet\" overflow=\"hidden\">\n${inner}</svg>")
string(REPLACE "${marker}" "${nested}" icon "${icon}")
file(WRITE ${OUT} "${icon}")
