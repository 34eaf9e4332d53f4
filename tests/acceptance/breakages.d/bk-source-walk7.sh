# Rows for the two flying walk methods, each made to give the walker the other's kind (in_source,
# change_line, change_after).

WALK_METHODS_SRC=tessaline/animation/src/qw_main/walk_methods.cpp

# 方法 > フライスルー: the walker set to the bird's view.
fly_as_bird() {
  change_after "$WALK_METHODS_SRC" 'case 2:' 'kind = 0;' 'kind = -1;'
}

# 方法 > バードビュー: the walker set to fly.
bird_as_fly() {
  change_line "$WALK_METHODS_SRC" 'kind = -1;' 'kind = 0;'
}

ROWS+=(
  "menus.method_fly|方法's フライスルー sets the walker to the bird's view|in_source tessaline fly_as_bird"
  "menus.method_bird|方法's バードビュー sets the walker to fly|in_source tessaline bird_as_fly"
)
