# Copies a JSON file after checking that it parses, so a stray comma fails the build
# instead of the app's first fetch.
# Run with: cmake -DINPUT=... -DOUTPUT=... -P copy_json.cmake
file(READ "${INPUT}" text)
string(JSON type ERROR_VARIABLE error TYPE "${text}")
if(error)
  message(FATAL_ERROR "${INPUT}: not valid JSON: ${error}")
endif()
if(NOT type STREQUAL "OBJECT")
  message(FATAL_ERROR "${INPUT}: expected a JSON object at the top, found ${type}")
endif()
file(COPY_FILE "${INPUT}" "${OUTPUT}")
