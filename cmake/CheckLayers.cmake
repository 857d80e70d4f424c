# Fails when a file includes across a floor it must not reach:
# - the game (src/, app/) includes an engine header under an internal/ folder;
# - the ground floor (engine/core/) includes an engine header from outside engine/core/;
# - drawing (engine/render/ and its backends) includes the UI: the frame it reads is plain data.
# Usage: cmake -DROOT=<source tree> -P CheckLayers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers.cmake needs -DROOT=<source tree>")
endif()

set(violations "")

function(check_files pattern_dirs rule)
  foreach(dir ${pattern_dirs})
    file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
    foreach(file ${files})
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      file(RELATIVE_PATH relative "${ROOT}" "${file}")
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
        if(rule STREQUAL "no-internal" AND header MATCHES "(^|/)internal/")
          list(APPEND violations "${relative}: includes ${header} (an engine internal the game cannot use)")
        elseif(rule STREQUAL "core-only" AND header MATCHES "^engine/" AND NOT header MATCHES "^engine/core/")
          list(APPEND violations "${relative}: includes ${header} (engine/core includes only engine/core)")
        elseif(rule STREQUAL "no-ui" AND header MATCHES "^engine/ui/")
          list(APPEND violations "${relative}: includes ${header} (drawing reads plain draw records, not UI components)")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_files("src;app" "no-internal")
check_files("engine/core" "core-only")
check_files("engine/render" "no-ui")

if(violations)
  # One line each, unwrapped, so a reader (or a test) finds the file and the header together.
  foreach(violation ${violations})
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${violation}")
  endforeach()
  list(LENGTH violations count)
  message(FATAL_ERROR "${count} include(s) across floors")
endif()
message(STATUS "Layers hold: src/ and app/ include no internal header, engine/core includes only engine/core, engine/render no UI")
