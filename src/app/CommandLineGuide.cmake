# Puts the help texts of kielwasser-cli into the guide's page on the command-line tool, between the
# markers "<!-- Befehle: Anfang -->" and "<!-- Befehle: Ende -->", so the page shows what the tool
# built beside it says of itself and cannot drift from it.
#   cmake -DCLI=<kielwasser-cli> -DPAGE_IN=<page in the sources> -DPAGE_OUT=<page beside the program>
#         [-DEMULATOR=<runner of a tool built for another system, e.g. Wine>] -P CommandLineGuide.cmake

function(html_escape text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${EMULATOR} "${CLI}" --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
# A tool built for Windows ends its lines with CR LF.
string(REPLACE "\r" "" usage "${usage}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLI} --help failed: ${status}")
endif()
html_escape("${usage}" usage_html)
set(blocks "<h2 id=\"uebersicht\">Alle Befehle (kielwasser-cli --help)</h2>\n<pre>${usage_html}</pre>\n")

# The verbs are the lines of the usage text that start with two blanks and a lower-case name.
string(REPLACE "\n" ";" lines "${usage}")
foreach(line IN LISTS lines)
    if(line MATCHES "^  ([a-z][a-z-]+) ")
        set(verb "${CMAKE_MATCH_1}")
        execute_process(COMMAND ${EMULATOR} "${CLI}" ${verb} --help OUTPUT_VARIABLE text ERROR_QUIET RESULT_VARIABLE status)
        string(REPLACE "\r" "" text "${text}")
        if(status EQUAL 0 AND NOT text STREQUAL "")
            html_escape("${text}" text_html)
            string(APPEND blocks "<h2 id=\"verb-${verb}\">${verb} --help</h2>\n<pre>${text_html}</pre>\n")
        endif()
    endif()
endforeach()

file(READ "${PAGE_IN}" page)
string(FIND "${page}" "<!-- Befehle: Anfang -->" begin)
string(FIND "${page}" "<!-- Befehle: Ende -->" end)
if(begin EQUAL -1 OR end EQUAL -1)
    message(FATAL_ERROR "${PAGE_IN} has no markers for the command texts")
endif()
string(LENGTH "<!-- Befehle: Anfang -->" marker)
math(EXPR after_begin "${begin} + ${marker}")
string(SUBSTRING "${page}" 0 ${after_begin} head)
string(SUBSTRING "${page}" ${end} -1 tail)
file(WRITE "${PAGE_OUT}.tmp" "${head}\n${blocks}${tail}")
file(RENAME "${PAGE_OUT}.tmp" "${PAGE_OUT}")
