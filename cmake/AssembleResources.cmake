# cmake -DSRC=res -DDST=build/bin -DFONT_MAP=res/fonts.map -DLIST=data/shipped.txt -P AssembleResources.cmake
# Writes LIST.names (LIST relative to DST): every file put there, one a
# line, the list itself among them. tools/shiplist then makes LIST of it,
# with each file's size and mark: the game checks them all at its start.
#
# What an editor leaves beside a file being edited is never shipped: its
# lock link (.#name, a link to nowhere), a swap file (.name.swp) or a
# backup (name~, #name#).
file(MAKE_DIRECTORY ${DST})
set(shipped ${LIST})
set(copies)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  # Art and sound scripts stay in the source tree.
  if(f MATCHES "(^|/)_src/" OR f MATCHES "\\.(py|sh|md)$" OR f STREQUAL "fonts.map")
    continue()
  endif()
  get_filename_component(name ${f} NAME)
  if(name MATCHES "^\\.#" OR name MATCHES "^\\..*\\.sw[a-p]$" OR name MATCHES "~$" OR name MATCHES "^#.*#$")
    continue()
  endif()
  if(f STREQUAL LIST)
    message(FATAL_ERROR "res/${f} has the name of the list of shipped files")
  endif()
  # Everything is looked at before anything is copied: a file that cannot
  # be shipped stops the build with the folder as the last build left it.
  if(NOT EXISTS ${SRC}/${f} OR IS_DIRECTORY ${SRC}/${f})
    message(FATAL_ERROR "res/${f} is not a file (a link to nowhere?)")
  endif()
  list(APPEND copies "${SRC}/${f}" "${f}")
  list(APPEND shipped ${f})
endforeach()
# fonts.map: lines "<destination relative path> <system font file>"
if(EXISTS ${FONT_MAP})
  file(STRINGS ${FONT_MAP} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" parts "${line}")
    list(GET parts 0 dest)
    list(GET parts 1 from)
    if(NOT EXISTS ${from})
      message(FATAL_ERROR "Font ${from} is missing: install its Debian package (tools/deps.sh)")
    endif()
    list(APPEND copies "${from}" "${dest}")
    list(APPEND shipped ${dest})
  endforeach()
endif()
list(REMOVE_DUPLICATES shipped)
list(SORT shipped)

# The old list names what the last assembly shipped. It is put aside before
# the first file changes: a build stopped part-way leaves no list that
# names files as they were before it, and tools/shiplist puts it back when
# nothing changed. One put aside by a build that stopped is the last word.
set(was ${DST}/${LIST}.was)
if(EXISTS ${DST}/${LIST})
  file(RENAME ${DST}/${LIST} ${was})
endif()

list(LENGTH copies n)
if(n GREATER 0)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET copies ${i} from)
    list(GET copies ${j} dest)
    get_filename_component(dir ${DST}/${dest} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${from} ${DST}/${dest} ONLY_IF_DIFFERENT)
  endforeach()
endif()

# A file the last assembly shipped and this one does not (taken out of res/)
# goes from the folder too: left there, a start from this folder would run
# with a file nothing ships any more. Only files the old list names go.
if(EXISTS ${was})
  # Lines "<size> <mark> <path>", and the seal "end <lines> <mark>".
  file(STRINGS ${was} old)
  set(gone)
  foreach(line IN LISTS old)
    if(NOT line MATCHES "^end " AND line MATCHES "^[^ ]+ [^ ]+ (.+)$")
      list(APPEND gone ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_ITEM gone ${shipped} "")
  foreach(f IN LISTS gone)
    if(NOT f MATCHES "^/|(^|/)\\.\\.(/|$)" AND NOT IS_DIRECTORY ${DST}/${f})
      file(REMOVE ${DST}/${f})
    endif()
  endforeach()
endif()

list(JOIN shipped "\n" text)
file(WRITE ${DST}/${LIST}.names "${text}\n")
