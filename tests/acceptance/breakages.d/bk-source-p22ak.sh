# Rows for the parts palette's light paste, made in the programs' source (in_source, change_line).

# The target's path goes to the exchange tool between bare quotes, so a quote in its name splits it.
light_paste_target_unescaped() {
  local bare="u'\"' + target + QStringLiteral(\"\\\" \") +"
  change_line tessaline/materials/src/LightCopy.cpp "QW_PROC::QuotedArgument(target) + u' ' +" "$bare"
}

ROWS+=(
  "palette_controls.light_paste_quoted_name|the target's path handed to the exchange tool between bare quotes|in_source tessaline light_paste_target_unescaped"
)
