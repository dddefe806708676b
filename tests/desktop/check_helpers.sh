# What the shell checks of an installed or packaged Tessaline share; sourced
# after `status=0` and `work=FOLDER` are set.

fail() { echo "FAIL: $*"; status=1; }
expect_file() { [ -f "$1" ] || fail "missing $1"; }
# expect_output "what" "pattern" command...: the command succeeds and its
# output matches the extended regular expression.
expect_output() {
  local what=$1 pattern=$2; shift 2
  local out
  if ! out=$("$@" 2>&1); then fail "$what: exit status $? from $*"; echo "$out" | tail -n 20; return; fi
  grep -Eq -- "$pattern" <<<"$out" || { fail "$what: no \"$pattern\" in the output of $*"; echo "$out" | tail -n 20; }
}

# The user's folders of a private home, so that nothing of the real user's
# is read or written.
private_home() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
  export XDG_CACHE_HOME=$work/home/cache XDG_RUNTIME_DIR=$work/home/runtime
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset TESSALINE_DATA_DIR
}
