# vintrel_library(NAME DIR): a static library of every .cpp under DIR, with the
# project root as include root (so includes read "engine/core/World.h").
function(vintrel_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()
