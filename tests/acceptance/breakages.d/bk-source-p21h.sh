# Rows for the names of walk paths drawn on the plan, made in the programs' source (in_source,
# change_line).

# A new model counts the drawn paths' names from 1 again.
path_names_reset_by_new() {
  change_line tessaline/app/src/MainWindow_init.cpp \
    'ResetLinePathNames();' 'ResetLinePathNames(); else ResetLinePathNames();'
}

ROWS+=(
  "toolbars.walk_path_after_new|a new model names the next drawn path 軌跡01 again|in_source tessaline path_names_reset_by_new"
)
