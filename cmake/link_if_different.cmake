# cmake -DTARGET=<file> -DLINK=<path> -P link_if_different.cmake
# Makes LINK a symbolic link to TARGET, and leaves it untouched when it is that link already: a
# build that changes nothing then changes nothing in the folders it lays out (the program folder
# among them), and a program or a test reading the link meanwhile never finds it missing.
if(NOT DEFINED TARGET OR NOT DEFINED LINK)
  message(FATAL_ERROR "link_if_different: TARGET and LINK are needed")
endif()
if(IS_SYMLINK "${LINK}")
  file(READ_SYMLINK "${LINK}" current)
  if(current STREQUAL TARGET)
    return()
  endif()
endif()
if(IS_DIRECTORY "${LINK}" AND NOT IS_SYMLINK "${LINK}")
  message(FATAL_ERROR "link_if_different: ${LINK} is a folder")
endif()
# A link of its own name beside it, renamed over the old one, so the path is never missing.
get_filename_component(folder "${LINK}" DIRECTORY)
get_filename_component(name "${LINK}" NAME)
set(temp "${folder}/.${name}.link-tmp")
file(REMOVE "${temp}")
file(CREATE_LINK "${TARGET}" "${temp}" SYMBOLIC)
file(RENAME "${temp}" "${LINK}")
