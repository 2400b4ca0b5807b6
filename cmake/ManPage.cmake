# cmake -DPROGRAM=pellora3 -DOUTPUT=pellora3.6 -P ManPage.cmake
# Writes the manual page around the program's --help text.

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE helpResult)
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE versionResult
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT helpResult EQUAL 0 OR NOT versionResult EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help or --version failed")
endif()

# roff reads backslashes as escapes, and a line starting with a dot or quote as a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")

file(WRITE ${OUTPUT} ".TH PELLORA3 6 \"\" \"${version}\" \"Games\"
.SH NAME
pellora3 \\- a tower\\-defence game
.SH SYNOPSIS
.B pellora3
[\\fIOPTIONS\\fR]
.br
.B pellora3
\\fICOMMAND\\fR [\\fIARGUMENTS\\fR]
.SH DESCRIPTION
Enemies walk the roads of a level in waves; build, upgrade and sell towers with the gold their
kills earn so that as few as possible get through. Without a command the game opens in a window on
the main menu. The commands check levels and play them without a window.
.SH USAGE
.nf
${help}.fi
.SH ENVIRONMENT
.TP
.B PELLORA_ASSETS_DIR
A folder with the game's own files (Levels, locale, art, sounds) to use instead of the installed ones.
.TP
.B PELLORA_DATA_DIR
The folder of the saved progress, unless \\fB\\-\\-data\\-dir\\fR names one.
.SH FILES
.TP
.I ../share/pellora3
beside the program's folder: levels, texts, art and sounds.
.TP
.I ~/.local/share/pellora3/prefs.json
the saved progress (under \\fB$XDG_DATA_HOME\\fR when that is set).
")
