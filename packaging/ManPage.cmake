# Writes a manual page from what a program says of itself with --help, so that the page cannot
# drift from the program.
#   cmake -DPROGRAM=<program> -DNAME=<name> -DSUMMARY=<one line> -DVERSION=<version> -DSEE_ALSO=<name>
#         -DOUT=<page.1> -P ManPage.cmake

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()

# roff: a backslash is written "\e"; a line starting with "." or "'" would be a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(TOUPPER "${NAME}" title)
string(REPLACE "-" "\\-" name_roff "${NAME}")

file(WRITE "${OUT}"
".TH ${title} 1 \"\" \"Kielwasser ${VERSION}\" \"Kielwasser\"\n"
".SH NAME\n"
"${name_roff} \\- ${SUMMARY}\n"
".SH DESCRIPTION\n"
"The text that \\fB${name_roff} \\-\\-help\\fR shows:\n"
".PP\n"
".nf\n"
"${help}"
".fi\n"
".SH VERSION\n"
"\\fB${name_roff} \\-\\-version\\fR shows the version (${VERSION}).\n"
".SH SEE ALSO\n"
".BR ${SEE_ALSO} (1)\n")
