# The art build: every assets/Art/<name>.svg is rendered to assets/Textures/<name>.png with
# rsvg-convert whenever the SVG changes. The PNGs are build outputs (ignored by git); the import
# settings assets/Textures/<name>.sprite.json beside them are sources.
find_program(VINTREL_RSVG_CONVERT rsvg-convert)
if(NOT VINTREL_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: the art build renders assets/Art/*.svg with it "
                      "(Debian package librsvg2-bin, see scripts/packages.txt)")
endif()

set(art_source_dir "${PROJECT_SOURCE_DIR}/assets/Art")
set(art_output_dir "${PROJECT_SOURCE_DIR}/assets/Textures")
# Several build folders may share one source tree: each renders to a temporary file of its own
# and renames it into place, so nobody ever reads a half-written PNG.
string(MD5 art_build_tag "${PROJECT_BINARY_DIR}")
string(SUBSTRING "${art_build_tag}" 0 8 art_build_tag)

file(GLOB art_sources CONFIGURE_DEPENDS "${art_source_dir}/*.svg")
set(art_outputs)
foreach(svg IN LISTS art_sources)
  get_filename_component(name "${svg}" NAME_WE)
  set(png "${art_output_dir}/${name}.png")
  set(tmp "${art_output_dir}/.${name}.${art_build_tag}.tmp")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${art_output_dir}"
    COMMAND "${VINTREL_RSVG_CONVERT}" --format png --output "${tmp}" "${svg}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${tmp}" "${png}"
    DEPENDS "${svg}"
    COMMENT "Rendering assets/Art/${name}.svg"
    VERBATIM)
  list(APPEND art_outputs "${png}")
endforeach()

add_custom_target(vintrel_art ALL DEPENDS ${art_outputs} SOURCES ${art_sources})

# Whatever loads assets waits for the textures: the game library, the executable and the tests.
foreach(target vintrel_game vintrel vintrel_engine_tests vintrel_src_tests vintrel_app_tests vintrel_bench)
  if(TARGET ${target})
    add_dependencies(${target} vintrel_art)
  endif()
endforeach()
