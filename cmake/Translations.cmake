# murel_add_translations(<program> TS <translations/file.ts> FOLDERS <folder>...)
#
# Builds a program's user-interface translation into it. lrelease compiles the .ts file
# (Qt Linguist format, checked into the tree) into a .qm file that becomes the resource
# :/i18n/<name>.qm of the program; nothing is installed elsewhere. platform/translations.h
# loads it for the user's locale.
#
# The texts to translate are those of every .cpp and .h below FOLDERS (relative to the
# project root): the program's own folder and the shared libraries, so a shared text is in
# the .ts file of each program. After changing a text, one command brings every .ts file up
# to date (new texts appear unfinished, texts gone are dropped):
#
#   cmake --build <build folder> --target update_translations
#
# Translatable templates of the plain C++ layers (formats/error.h) are marked with
# MUREL_TEXT and MUREL_TEXT_N, which lupdate is told to read as QT_TRANSLATE_NOOP and
# QT_TRANSLATE_N_NOOP. Locations are not written into the .ts files, so moving code does
# not change them.
set(MUREL_LUPDATE_OPTIONS -locations none -no-obsolete
    -tr-function-alias QT_TRANSLATE_NOOP+=MUREL_TEXT,QT_TRANSLATE_N_NOOP+=MUREL_TEXT_N)

# What the completeness test checks, one entry per .ts file:
# <ts file>|<folders, comma-separated>|<folder of the built .qm file>
define_property(GLOBAL PROPERTY MUREL_TRANSLATION_SETS
  BRIEF_DOCS "The .ts files of the programs, the folders lupdate reads for each, their .qm folder"
  FULL_DOCS "Read by tests/CMakeLists.txt for the translation tests.")

function(murel_add_translations program)
  cmake_parse_arguments(T "" "TS" "FOLDERS" ${ARGN})
  if(NOT T_TS OR NOT T_FOLDERS)
    message(FATAL_ERROR "murel_add_translations(${program}) needs TS and FOLDERS")
  endif()
  set(sources)
  foreach(folder IN LISTS T_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
         ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  qt_add_translations(${program}
    TS_FILES ${PROJECT_SOURCE_DIR}/${T_TS}
    SOURCES ${sources}
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
    LUPDATE_OPTIONS ${MUREL_LUPDATE_OPTIONS})
  list(JOIN T_FOLDERS "," folders)
  set_property(GLOBAL APPEND PROPERTY MUREL_TRANSLATION_SETS
               "${T_TS}|${folders}|${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
