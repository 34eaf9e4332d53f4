# Rows made in the source (see bk-source.sh for in_source and change_line): the environment
# dialog's change of unit.

ENV_ENGINE=tessaline/app/src/settings/Env_MainForm_engine.cpp

# A new unit storing the grid interval as the dialog shows it, in the unit left: the next start
# reads it in the new unit.
unit_keeps_shown_interval() {
  change_line "$ENV_ENGINE" 'Kxi_GetGridInterval(&interval);' 'Kxi_GetGridInterval(&rotationStep_);'
}

ROWS+=(
  "menus.environment_unit_restarted|a new unit stores the grid interval's number in the unit left|in_source tessaline unit_keeps_shown_interval"
)
