# cmake -DSOURCES=LIST -P CheckLayerIncludes.cmake: fails, naming them, if any
# of the files that LIST names (one a line) includes a path that climbs out
# of its folder. Such an include reaches the headers of any layer, linked or
# not; the layers' own include roots are the only way between them.
file(STRINGS ${SOURCES} files)
set(climbing)
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\\\\]")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND climbing "${file}: ${line}")
  endforeach()
endforeach()
if(climbing)
  list(JOIN climbing "\n  " shown)
  message(FATAL_ERROR "Includes that climb out of their folder; include \"layer/Header.h\" "
                      "and link the layer instead:\n  ${shown}")
endif()
