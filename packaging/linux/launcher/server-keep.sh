# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): how long Wine's server and its services stay
# after the window closes, so that the next start within a lesson finds them running and
# opens at once; shorter while many accounts keep one (a terminal server), each some 70 MB.
# The settings server-keep, server-keep-busy and busy-accounts of the configuration file
# change them.

# The administrator's settings (the man page lists them).
config=${TERVIX_CONFIG:-/etc/tervix.conf}
default_server_keep=600
default_server_keep_busy=60
default_busy_accounts=5

# The administrator's setting NAME of the configuration file, a whole number, or DEFAULT.
setting() {  # name default
  value=
  [ ! -r "$config" ] || value=$(sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*\([0-9][0-9]*\)[[:space:]]*\(#.*\)\{0,1\}$/\1/p" \
    "$config" 2>/dev/null | tail -n 1)
  echo "${value:-$2}"
}
# The other accounts whose Wine server runs now. Every start counts them: read by the shell
# itself, with a process only for another account's server.
other_accounts_with_server() {
  others=
  for dir in /proc/[0-9]*; do
    read -r name 2>/dev/null <"$dir/comm" || continue
    case $name in wineserver*) ;; *) continue ;; esac
    [ ! -O "$dir" ] || continue
    owner=$(stat -c %u "$dir" 2>/dev/null) || continue
    case "$others " in *" $owner "*) ;; *) others="$others $owner" ;; esac
  done
  set -- $others
  echo $#
}
choose_server_keep() {
  server_keep_seconds=$(setting server-keep "$default_server_keep")
  busy_accounts=$(setting busy-accounts "$default_busy_accounts")
  if [ "$(other_accounts_with_server)" -ge "$busy_accounts" ]; then
    server_keep_seconds=$(setting server-keep-busy "$default_server_keep_busy")
  fi
}

# A class starts together: every start counted no other server at its start, and chose the
# long keep. It is decided again as the window closes: when the machine is busy by then, a
# process left behind ends the server after the short keep, unless by then a trainer of the
# prefix runs again or a start is under way (it holds the start lock).
trainer_runs() {
  for comm in $(grep -lx 'tervix\.exe' /proc/[0-9]*/comm 2>/dev/null || true); do
    tr '\0' '\n' 2>/dev/null <"${comm%/comm}/environ" | grep -qxF "WINEPREFIX=$prefix" && return 0
  done
  return 1
}
shorten_server_keep() {
  [ "$(other_accounts_with_server)" -ge "$busy_accounts" ] || return 0
  busy_keep=$(setting server-keep-busy "$default_server_keep_busy")
  [ "$busy_keep" -lt "$server_keep_seconds" ] || return 0
  printf 'tervix: %s other accounts keep a Wine server: this one ends in %s s\n' \
    "$(other_accounts_with_server)" "$busy_keep" >>"$log" 2>/dev/null || true
  (
    trap '' HUP
    sleep "$busy_keep"
    exec 8>"$start_lock"
    flock -n 8 || exit 0
    trainer_runs || wine_run "$prefix" wineserver -k
  ) >/dev/null 2>&1 </dev/null 9>&- &
}
