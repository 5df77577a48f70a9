# The browser edition, built with Emscripten: both programs as WebAssembly
# beside the page of web/, the shipped files packed for preloading, and a
# native build alongside (build-web/host) for the build-time tools and the
# headless programs the browser tests compare with.
include(ExternalProject)

set(TUMBIX_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(TUMBIX_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(TUMBIX_SHIPPED_DIR ${CMAKE_BINARY_DIR}/shipped)
set(TUMBIX_SHIPPED_LOADER ${CMAKE_BINARY_DIR}/shipped_files.js)
file(MAKE_DIRECTORY ${TUMBIX_SITE_DIR})

# Debian's emcc runs its JavaScript optimiser under node, which must find
# acorn among the node modules Debian installs.
set(TUMBIX_NODE_MODULES "")
foreach(folder /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules)
  if(NOT TUMBIX_NODE_MODULES AND EXISTS ${folder}/acorn/package.json)
    set(TUMBIX_NODE_MODULES ${folder})
  endif()
endforeach()
if(NOT TUMBIX_NODE_MODULES)
  message(FATAL_ERROR "The web build needs acorn for emcc's optimiser (Debian: node-acorn)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TUMBIX_NODE_MODULES})

# The browser tests are registered by web/ (the GoogleTest ones are native).
enable_testing()

# The programs throw to end (EndProgram), so exceptions are on everywhere.
add_compile_options(-fexceptions)

ExternalProject_Add(tumbix_host
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${TUMBIX_HOST_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTUMBIX_WINDOW=OFF -DBUILD_TESTING=OFF
             -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TUMBIX_HOST_DIR}/tools/stamp_checksum
                   ${TUMBIX_HOST_DIR}/tools/assets/tumbix_assets)
set(TUMBIX_HOST_PLAY_DIR ${TUMBIX_HOST_DIR}/play)

# The shipped files, compiled by the native asset compiler and packed into
# one file that each program's loader preloads into /shipped.
file(GLOB_RECURSE TUMBIX_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.txt)
add_custom_command(OUTPUT ${TUMBIX_SHIPPED_LOADER} ${TUMBIX_SITE_DIR}/shipped.data
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TUMBIX_SHIPPED_DIR}
  COMMAND ${TUMBIX_HOST_DIR}/tools/assets/tumbix_assets build ${CMAKE_SOURCE_DIR}/data
          ${TUMBIX_SHIPPED_DIR}
  COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager ${TUMBIX_SITE_DIR}/shipped.data
          --preload ${TUMBIX_SHIPPED_DIR}@/shipped --js-output=${TUMBIX_SHIPPED_LOADER}
  DEPENDS tumbix_host ${TUMBIX_DATA_SOURCES}
  COMMENT "Packing the shipped files for the browser"
  VERBATIM)
add_custom_target(tumbix_shipped DEPENDS ${TUMBIX_SHIPPED_LOADER})

set(TUMBIX_WEB_EXPORTS _main _malloc _free _tumbix_key_down _tumbix_key_fields _tumbix_page_leaving
  _tumbix_unsaved_work _tumbix_page_paused _fflush
  _tumbix_add_file _tumbix_pad _tumbix_pad_gone _tumbix_pointer)
set(TUMBIX_WEB_RUNTIME ccall FS stringToUTF8 lengthBytesUTF8 addRunDependency removeRunDependency)
list(JOIN TUMBIX_WEB_EXPORTS "," exports)
list(JOIN TUMBIX_WEB_RUNTIME "," runtime)
set(TUMBIX_WEB_LINK_OPTIONS
  -fexceptions
  # Waits and key polls give the browser its turn in the middle of the
  # programs' own loops; what they keep on the stack meanwhile fits here.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE -sEXPORT_NAME=createProgram -sENVIRONMENT=web -sINVOKE_RUN=0
  -sALLOW_MEMORY_GROWTH -sFORCE_FILESYSTEM -lidbfs.js
  -sEXPORTED_FUNCTIONS=${exports} -sEXPORTED_RUNTIME_METHODS=${runtime})

# A program of the family for the browser: name.js and name.wasm in the site
# folder, the .wasm stamped with its checksum as the native programs are.
function(tumbix_web_program name)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TUMBIX_SITE_DIR}
    SUFFIX ".js" LINK_DEPENDS ${TUMBIX_SHIPPED_LOADER})
  target_link_options(${name} PRIVATE ${TUMBIX_WEB_LINK_OPTIONS} --pre-js ${TUMBIX_SHIPPED_LOADER})
  add_dependencies(${name} tumbix_host tumbix_shipped)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${TUMBIX_HOST_DIR}/tools/stamp_checksum ${TUMBIX_SITE_DIR}/${name}.wasm
    COMMENT "Stamping ${name}.wasm with its checksum")
endfunction()
