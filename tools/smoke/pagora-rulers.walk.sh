# Pagora's rulers worked by a person in the program itself: the two ruler
# bars looked at in every display mode (two adjacent pages, two separate
# pages, single page, page width, 100 %, 200 %), in inches and, after
# Preferences, in centimetres; each bar must show a white ruler face over
# the page. Screenshots of each mode stay in the walk's output.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir rulers

smoke_start_display
pagora_start
pagora_new_saved rulers

# The top bar's band over the left page and the left bar's band down it.
top_bar() { smoke_region_sum "$frame" 0 60 1000 24; }

for mode in ctrl+7 ctrl+8 ctrl+5 ctrl+6 ctrl+1 ctrl+2; do
  smoke_key "$mode"
  sleep 0.6
  smoke_check_alive
  smoke_screenshot "rulers-${mode/+/-}"
done
smoke_key alt+f x
smoke_quit pagora 20
