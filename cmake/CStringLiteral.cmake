# quillon_c_string_literal(<setting> <out-var>)
#
# Sets <out-var> to a C/C++ string literal, quotes included, that holds the
# value of the variable <setting> byte for byte. Bytes of 0x80 and above are
# written as three-digit octal escapes, which end by themselves and so do not
# depend on the compiler's source character set; every `?` is escaped so no
# trigraph forms. A control character cannot be part of a setting: it stops
# the configure step, naming the setting.
function(quillon_c_string_literal setting out_var)
  string(HEX "${${setting}}" hex)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(literal "\"")
  foreach(byte IN LISTS bytes)
    math(EXPR code "0x${byte}")
    if(code LESS 32 OR code EQUAL 127)
      message(FATAL_ERROR "${setting} holds a control character or line break (byte 0x${byte}); "
                          "a build setting must be one line of printable text.")
    elseif(code GREATER 127)
      math(EXPR high "${code} / 64")
      math(EXPR mid "${code} / 8 % 8")
      math(EXPR low "${code} % 8")
      string(APPEND literal "\\${high}${mid}${low}")
    elseif(code EQUAL 34 OR code EQUAL 63 OR code EQUAL 92)
      string(ASCII ${code} char)
      string(APPEND literal "\\${char}")
    else()
      string(ASCII ${code} char)
      string(APPEND literal "${char}")
    endif()
  endforeach()
  string(APPEND literal "\"")
  set(${out_var} "${literal}" PARENT_SCOPE)
endfunction()
