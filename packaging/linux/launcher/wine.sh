# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): how it runs Wine, in the account's prefix, the
# Russian locale and the log, and which Wine it is.

set_wine_environment() {
  export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=fixme-all
  # No Mono and no Gecko, so that the first start downloads nothing; no menu builder, so that
  # Wine adds no menu entries or file types to the user's desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}
# Wine's server stays after the command: it must keep neither lock (fds 8 and 9).
wine_run() {  # prefix command [arguments]: Wine's messages go to the log
  target=$1
  shift
  WINEPREFIX=$target LANG=$wine_locale LC_ALL=$wine_locale "$@" >>"$log" 2>&1 </dev/null 8>&- 9>&-
}
# The preparation's Wine with no display: wineboot shows no window of its own (the launcher's
# says what happens), and the server it started ends before the trainer's start.
wine_run_undisplayed() {  # prefix command [arguments]
  target=$1
  shift
  (unset DISPLAY WAYLAND_DISPLAY; wine_run "$target" "$@")
}

# The prefix records the Wine it was made with; another Wine updates it.
read_wine_version() {
  wine_version=$(wine --version 2>>"$log") ||
    fail_with "$exit_no_wine" "Wine не запускается (wine --version). Сообщения Wine: $log"
}
