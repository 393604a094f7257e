# Regenerates the campaign catalogue with the seed its header names and fails
# when the committed file differs from what the level tool writes.
#   cmake -DTOOL=pexiro-levels -DCATALOGUE=puzzle/CampaignCatalogue.h -DOUT=file -P this
file(STRINGS "${CATALOGUE}" seed_line REGEX "pexiro-levels generate --seed [0-9]+" LIMIT_COUNT 1)
if(NOT seed_line MATCHES "--seed ([0-9]+)")
  message(FATAL_ERROR "${CATALOGUE} names no generator seed")
endif()
set(seed ${CMAKE_MATCH_1})
execute_process(COMMAND "${TOOL}" generate --seed ${seed} --out "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pexiro-levels generate --seed ${seed} failed (${status})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${CATALOGUE}" "${OUT}"
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${CATALOGUE} is not what `pexiro-levels generate --seed ${seed}` writes "
                      "(see ${OUT})")
endif()
message(STATUS "catalogue matches generate --seed ${seed}")
