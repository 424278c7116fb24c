# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): the account's folders of Tervix, the prefix's
# place with its locks and the log of Wine's messages, opened before anything is written
# into them.

# Every file the launcher writes is in these two folders; one it cannot write ends here, with
# a message, and not halfway.
# Each cause its own advice: a full disk (the code of too little space), a home mounted
# read-only, or files of another user's (a start as root made them).
full_kb=1024
cannot_write() {  # what [the folder it is in, by default the account's Tervix folder]
  place=${2:-$base}
  while [ ! -d "$place" ] && [ "$place" != / ]; do place=$(dirname "$place"); done
  # The system's own words for a read-only one, in the one language they are read in.
  case $(LC_ALL=C sh -c ': >>"$1"' sh "$place/.tervix-write-test" 2>&1) in
    *'Read-only file system'*)
      fail_with "$exit_cannot_write" "не удаётся записать $1: папка $place только для чтения.
Тервиксу нужна запись в домашней папке $HOME: администратор подключает её для записи." ;;
  esac
  rm -f "$place/.tervix-write-test" 2>/dev/null || true
  free_kb=$(df -Pk "$place" 2>/dev/null | awk 'NR == 2 { print $4 }')
  [ "${free_kb:-$full_kb}" -ge "$full_kb" ] ||
    fail_with "$exit_no_space" "не удаётся записать $1: на диске с папкой $place нет места (свободно $free_kb КБ).
Освободите место в домашней папке $HOME."
  fail_with "$exit_cannot_write" "не удаётся записать $1: Тервиксу нужна запись в домашней папке $HOME.
Если эти папки сделал запуск от имени root, администратор удаляет их: rm -rf $base $state"
}

open_account_files() {  # the launcher's arguments, for the log
  base=${XDG_DATA_HOME:-$HOME/.local/share}/tervix
  prefix=$base/wine
  state=${XDG_STATE_HOME:-$HOME/.local/state}/tervix
  log=$state/wine.log
  lock=$base/prepare.lock
  start_lock=$base/start.lock
  { [ -d "$base" ] && [ -d "$state" ] || mkdir -p "$base" "$state" 2>/dev/null; } && [ -w "$base" ] && [ -w "$state" ] ||
    cannot_write "папки $base и $state" "$state"
  for file in "$log" "$lock" "$start_lock" "$prefix"; do
    if [ -e "$file" ] && { [ ! -O "$file" ] || [ ! -w "$file" ]; }; then
      cannot_write "$file (он принадлежит другому пользователю)"
    fi
  done
  # One log of Wine's messages, the newest starts at its end; an old one is kept once.
  if [ -f "$log" ] && [ "$(wc -c <"$log")" -gt 1048576 ]; then mv -f "$log" "$log.old" || cannot_write "$log.old" "$state"; fi
  printf '== %s: tervix %s %s\n' "$(date '+%F %T')" "$version" "$*" 2>/dev/null >>"$log" || cannot_write "$log" "$state"
}
