# vintrel_library(NAME DIR [EXCLUDE SUBDIR...]): a static library of every .cpp under DIR but
# those under the SUBDIRs (relative to DIR), with the project root as include root (so includes
# read "engine/core/World.h").
function(vintrel_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 LIB "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.cpp")
  foreach(subdir ${LIB_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${subdir}/")
  endforeach()
  list(TRANSFORM sources PREPEND "${dir}/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()
