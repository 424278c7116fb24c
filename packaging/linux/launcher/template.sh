# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): the account's prefix copied from the machine's
# template, when the template can be copied.

# The machine's template of the prefix, made by the package (make-wine-template): a first
# start copies from it what is the user's own and links the rest.
template=${TERVIX_TEMPLATE:-/var/lib/tervix/wine-template}
case $template in /*) ;; *) template=$PWD/$template ;; esac
# What a copy of the template takes beyond the template's own files, which are links to it.
template_margin_kb=10240
# The user whose name the template's registry and user folder carry.
template_user_record=.tervix-template-user

# Whether the machine's template can be copied: whole, readable, of this Wine. Says why not.
template_usable() {
  if [ ! -f "$template/$record" ]; then
    template_why="нет образца папки Wine $template"
  elif ! recorded_wine "$template"; then
    template_why="образец $template сделан для другой версии Wine ($(cat "$template/$record" 2>/dev/null)), не для $wine_version"
  elif ! wine_inf_current "$template"; then
    template_why="образец $template сделан до обновления Wine (его wine.inf новее)"
  elif ! [ -r "$template/system.reg" ] || ! registry_written "$template" || ! [ -d "$template/drive_c/users" ]; then
    template_why="образец $template не полон"
  else
    return 0
  fi
  return 1
}

# The prefix from the machine's template, a copy of the user's own: the template's files are
# the registry, the user folders, the drives and some 200 kB of Wine's small files, and links
# to Wine's installed files for the rest, which stay links. Copied, the prefix needs nothing
# of the template afterwards (a template made anew, or removed, leaves it whole). The
# registry and the user folder are renamed from the template's user to this one.
from_template() {  # keep-user-folder (yes or no)
  remove_leftovers
  check_space "для папки Wine" $(($(du -sk "$template" | cut -f1) + template_margin_kb))
  new_work
  if ! cp -a --no-preserve=ownership "$template/drive_c" "$template/dosdevices" "$template"/*.reg \
    "$template/.update-timestamp" "$work/" 2>>"$log"; then
    rm -rf "$work"
    work=
    return 1
  fi
  made_as=$(cat "$template/$template_user_record" 2>/dev/null || true)
  user=$(id -un)
  # Names as the registry writes them (no escapes) are renamed; Wine makes the folder of
  # any other name itself.
  if [ -n "$made_as" ] && [ "$made_as" != "$user" ] && [ -d "$work/drive_c/users/$made_as" ] &&
    ! printf '%s\n%s\n' "$made_as" "$user" | grep -q '[^A-Za-z0-9._-]'; then
    mv "$work/drive_c/users/$made_as" "$work/drive_c/users/$user" &&
      sed -i -e "s/\\\\\\\\users\\\\\\\\$made_as\([\\\\\"]\)/\\\\\\\\users\\\\\\\\$user\1/g" \
        -e "s/^\"USERNAME\"=\"$made_as\"\$/\"USERNAME\"=\"$user\"/" "$work"/*.reg ||
      cannot_write "$work"
  fi
  printf '%s\n' "$wine_version" >"$work/$record" && : >"$work/$linked_mark" || cannot_write "$work"
  place_work "$1"
}
