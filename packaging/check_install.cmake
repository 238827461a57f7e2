# Installs the build into a scratch prefix and checks what a desktop needs from it: the
# programs, a desktop entry per program, the inactive autostart entry, AppStream metadata,
# icons, the manual pages and the registrations of the desktop's search (each naming the
# same bus name, the service starting the installed viewer); desktop entries pass desktop-file-validate and the metadata
# passes appstreamcli validate when those tools are there.
#   cmake -DBUILD_DIR=... -DPREFIX=... [-DDESKTOP_FILE_VALIDATE=...] [-DAPPSTREAMCLI=...] -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  bin/Murel bin/murel-query bin/MurelEditor
  share/applications/org.murel.Murel.desktop
  share/applications/org.murel.MurelEditor.desktop
  share/metainfo/org.murel.MurelEditor.metainfo.xml
  share/icons/hicolor/scalable/apps/org.murel.MurelEditor.svg
  share/murel/autostart/org.murel.Murel.desktop
  share/metainfo/org.murel.Murel.metainfo.xml
  share/icons/hicolor/scalable/apps/org.murel.Murel.svg
  share/icons/hicolor/256x256/apps/org.murel.Murel.png
  share/icons/hicolor/16x16/apps/org.murel.Murel.png
  share/man/man1/murel-query.1.gz
  share/man/man1/Murel.1.gz
  share/man/man1/MurelEditor.1.gz
  share/gnome-shell/search-providers/org.murel.Murel.search-provider.ini
  share/krunner/dbusplugins/org.murel.Murel.desktop
  share/dbus-1/services/org.murel.Murel.SearchProvider.service)
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(path IN LISTS installed)
  if(path MATCHES "test|bench|fuzz|gtest|murel-gen")
    message(FATAL_ERROR "a test or benchmark file is installed: ${path}")
  endif()
endforeach()

# The desktop's search: GNOME Shell finds the provider through an installed desktop entry,
# and both desktops reach the bus name the session bus knows how to start.
set(bus org.murel.Murel.SearchProvider)
file(STRINGS ${PREFIX}/share/gnome-shell/search-providers/org.murel.Murel.search-provider.ini ini)
foreach(line "[Shell Search Provider]" "DesktopId=org.murel.Murel.desktop" "BusName=${bus}"
             "ObjectPath=/org/murel/Murel/SearchProvider" "Version=2")
  list(FIND ini "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "search-provider.ini lacks ${line}: ${ini}")
  endif()
endforeach()
if(NOT EXISTS ${PREFIX}/share/applications/org.murel.Murel.desktop)
  message(FATAL_ERROR "the search provider's DesktopId is not installed")
endif()
file(STRINGS ${PREFIX}/share/krunner/dbusplugins/org.murel.Murel.desktop runner)
foreach(line "X-Plasma-API=DBus" "X-Plasma-DBusRunner-Service=${bus}"
             "X-Plasma-DBusRunner-Path=/org/murel/Murel/KRunner")
  list(FIND runner "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the KRunner plugin lacks ${line}: ${runner}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/dbus-1/services/${bus}.service service)
foreach(line "[D-BUS Service]" "Name=${bus}" "Exec=${PREFIX}/bin/Murel --tray")
  list(FIND service "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the bus service file lacks ${line}: ${service}")
  endif()
endforeach()

file(GLOB entries ${PREFIX}/share/applications/*.desktop ${PREFIX}/share/murel/autostart/*.desktop
     ${PREFIX}/share/krunner/dbusplugins/*.desktop)
if(DESKTOP_FILE_VALIDATE)
  foreach(entry IN LISTS entries)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE result
                    OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0 OR out MATCHES "error")
      message(FATAL_ERROR "desktop-file-validate ${entry}:\n${out}")
    endif()
  endforeach()
else()
  message(STATUS "desktop-file-validate not found: desktop entries not validated")
endif()

file(GLOB metainfos ${PREFIX}/share/metainfo/*.xml)
if(APPSTREAMCLI)
  foreach(metainfo IN LISTS metainfos)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color ${metainfo}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "appstreamcli validate ${metainfo}:\n${out}")
    endif()
  endforeach()
else()
  message(STATUS "appstreamcli not found: AppStream metadata not validated")
endif()
