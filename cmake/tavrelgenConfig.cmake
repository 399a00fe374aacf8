# The installed tavrelgen package: the imported programs (tavrelgen::tavrelgen)
# and the function tavrelgen_generate().
include("${CMAKE_CURRENT_LIST_DIR}/tavrelgenTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/tavrelgen_generate.cmake")
