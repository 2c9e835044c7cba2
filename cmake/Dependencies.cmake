find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(PCRE REQUIRED IMPORTED_TARGET libpcre)
pkg_check_modules(VPX REQUIRED IMPORTED_TARGET vpx)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Threads REQUIRED)

# The cutscene writer: libmatroska, on libebml.
pkg_check_modules(MATROSKA REQUIRED IMPORTED_TARGET libmatroska libebml)

# libwebm, mbed TLS and libyuv ship no pkg-config files on Debian: each header the code
# includes and each library is looked for, and a missing one stops the configure naming
# the package that brings it.
function(zv_require_file kind name package result)
  string(MAKE_C_IDENTIFIER "ZV_${kind}_${name}" variable)
  if(kind STREQUAL HEADER)
    find_path(${variable} ${name})
    set(file ${name})
  else()
    find_library(${variable} ${name})
    set(file lib${name})
  endif()
  if(NOT ${variable})
    message(FATAL_ERROR "${file} not found: install ${package} (scripts/setup.sh does)")
  endif()
  set(${result} ${${variable}} PARENT_SCOPE)
endfunction()

function(zv_find_headers_and_libraries target package)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBRARIES" ${ARGN})
  add_library(${target} INTERFACE)
  foreach(header ${ARG_HEADERS})
    zv_require_file(HEADER ${header} ${package} found)
    target_include_directories(${target} INTERFACE ${found})
  endforeach()
  foreach(library ${ARG_LIBRARIES})
    zv_require_file(LIBRARY ${library} ${package} found)
    target_link_libraries(${target} INTERFACE ${found})
  endforeach()
endfunction()

zv_find_headers_and_libraries(zv_webm libwebm-dev
  HEADERS webm/callback.h webm/file_reader.h webm/webm_parser.h
  LIBRARIES webm)
zv_find_headers_and_libraries(zv_mbedtls libmbedtls-dev
  HEADERS mbedtls/ctr_drbg.h mbedtls/entropy.h mbedtls/error.h mbedtls/net_sockets.h mbedtls/pk.h
          mbedtls/ssl.h mbedtls/x509_crt.h
  LIBRARIES mbedtls mbedx509 mbedcrypto)
zv_find_headers_and_libraries(zv_yuv libyuv-dev HEADERS libyuv/convert.h LIBRARIES yuv)

if(ZV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
