# murel_add_program(NAME <program> LIBRARY <library> MAIN <main.cpp>
#                   [LINKS <targets>...] [EXCLUDE <files>...] [EXTRA_SOURCES <files>...])
#
# Adds one program of the project as a thin main over a static library. The library holds
# every .cpp and .h below the folder of MAIN (MAIN itself left out, and the EXCLUDE files,
# which another library already holds), plus EXTRA_SOURCES such as Qt resource files; it
# links murel_settings and LINKS publicly, so tests and tools link the library alone. The
# program is MAIN linked with the library. A new program is one call, for example
#
#   murel_add_program(NAME MurelEditor LIBRARY murel_editor MAIN main.cpp
#                     LINKS murel_platform murel_formats Qt6::Widgets)
#
# from editor/CMakeLists.txt. MAIN and relative paths count from the calling folder.
#
# The program is installed to the binary folder, with what packaging/<program>/ holds for
# it: desktop entries (<id>.desktop), an autostart entry (<id>.autostart.desktop, installed
# inactive to <datadir>/murel/autostart for an administrator to enable), AppStream metadata
# (<id>.metainfo.xml, @PROJECT_VERSION@ filled in) and icons (hicolor/<size>/apps/...).
function(murel_add_program)
  cmake_parse_arguments(P "" "NAME;LIBRARY;MAIN" "LINKS;EXCLUDE;EXTRA_SOURCES" ${ARGN})
  if(NOT P_NAME OR NOT P_LIBRARY OR NOT P_MAIN)
    message(FATAL_ERROR "murel_add_program needs NAME, LIBRARY and MAIN")
  endif()
  get_filename_component(main ${P_MAIN} ABSOLUTE)
  if(NOT EXISTS ${main})
    message(FATAL_ERROR "murel_add_program(${P_NAME}): ${main} does not exist")
  endif()
  get_filename_component(folder ${main} DIRECTORY)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  list(REMOVE_ITEM sources ${main})
  foreach(excluded IN LISTS P_EXCLUDE)
    get_filename_component(excluded ${excluded} ABSOLUTE)
    list(REMOVE_ITEM sources ${excluded})
  endforeach()
  add_library(${P_LIBRARY} STATIC ${sources} ${P_EXTRA_SOURCES})
  target_link_libraries(${P_LIBRARY} PUBLIC murel_settings ${P_LINKS})
  add_executable(${P_NAME} ${main})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBRARY})
  murel_install_program(${P_NAME})
endfunction()

function(murel_install_program name)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(files ${PROJECT_SOURCE_DIR}/packaging/${name})
  if(NOT IS_DIRECTORY ${files})
    return()
  endif()
  file(GLOB entries CONFIGURE_DEPENDS ${files}/*.desktop)
  foreach(entry IN LISTS entries)
    get_filename_component(file ${entry} NAME)
    if(file MATCHES "^(.*)\\.autostart\\.desktop$")
      install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/murel/autostart
              RENAME ${CMAKE_MATCH_1}.desktop)
    else()
      install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    endif()
  endforeach()
  file(GLOB metainfos CONFIGURE_DEPENDS ${files}/*.metainfo.xml)
  foreach(metainfo IN LISTS metainfos)
    get_filename_component(file ${metainfo} NAME)
    configure_file(${metainfo} ${PROJECT_BINARY_DIR}/packaging/${file} @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  endforeach()
  if(IS_DIRECTORY ${files}/hicolor)
    install(DIRECTORY ${files}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  endif()
endfunction()
