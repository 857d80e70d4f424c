# The engine stays free of the backends' libraries: its archive calls none of them, its sources
# outside the backend folders include neither their headers nor the backends', and Box2D is
# included only by the physics sources and their internal header.
# cmake -DNM=<nm> -DENGINE_ARCHIVE=<libvintrel_engine.a> -DENGINE_DIR=<engine/> -P BackendLayering.cmake
set(backends platform/sdl audio/openal store/sqlite render/gl render/text net/curl crypto video)
set(problems "")

execute_process(COMMAND "${NM}" -u --format=just-symbols "${ENGINE_ARCHIVE}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm could not read ${ENGINE_ARCHIVE}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
foreach(symbol ${symbols})
  if(symbol MATCHES "^(SDL_|sqlite3_|alc?[A-Z]|curl_|EVP_|OSSL_|RAND_|ERR_|av_|avcodec_|avformat_|sws_|Fc[A-Z]|epoxy_)")
    string(APPEND problems "  vintrel_engine calls ${symbol}\n")
  endif()
endforeach()

string(JOIN "|" backend_pattern ${backends})
file(GLOB_RECURSE sources RELATIVE "${ENGINE_DIR}" "${ENGINE_DIR}/*.h" "${ENGINE_DIR}/*.cpp")
foreach(source ${sources})
  if(source MATCHES "^(${backend_pattern})/")
    continue()
  endif()
  file(STRINGS "${ENGINE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "[<\"](SDL|epoxy/|AL/|sqlite3|curl/|openssl/|libav|libsw|fontconfig/)")
      string(APPEND problems "  engine/${source} includes a backend's library: ${line}\n")
    elseif(line MATCHES "\"engine/(${backend_pattern})/")
      string(APPEND problems "  engine/${source} includes a backend: ${line}\n")
    elseif(line MATCHES "<box2d/" AND NOT source MATCHES "^physics2d/(internal/.*|[^/]*\\.cpp)$")
      string(APPEND problems "  engine/${source} includes Box2D outside the physics sources: ${line}\n")
    elseif(line MATCHES "\"engine/physics2d/internal/" AND NOT source MATCHES "^physics2d/[^/]*\\.cpp$")
      string(APPEND problems "  engine/${source} includes the physics internals: ${line}\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The engine reaches into its backends:\n${problems}")
endif()
message(STATUS "the engine links and includes no backend")
