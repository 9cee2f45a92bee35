# bash completion for taliro. The commands and options are read from the taliro being completed (its
# help and its option tables), so they always match what it accepts.

# The command names listed under "Commands:" in `taliro --help`.
_taliro_commands() {
  "$1" --help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p'
}

# Into COMPREPLY: the words after the first that start with it, taken as they are (never expanded).
_taliro_matching() {
  local start=$1 word
  shift
  COMPREPLY=()
  for word in "$@"; do
    [[ $word == "$start"* ]] && COMPREPLY+=("$word")
  done
}

# Completes the value of an option: one of its choices when it has them, else by its placeholder,
# paths for files and folders and nothing for the rest.
_taliro_value() {
  local placeholder=$1 cur=$2
  shift 2
  if (($# > 0)); then
    _taliro_matching "$cur" "$@"
    return
  fi
  case $placeholder in
  OUT | FILE | PATH) mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
  FOLDER | DIR) mapfile -t COMPREPLY < <(compgen -d -- "$cur") ;;
  esac
}

_taliro() {
  local tool=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    local commands
    mapfile -t commands < <(_taliro_commands "$tool")
    _taliro_matching "$cur" "${commands[@]}" --help --version
    return
  fi
  # "--output=x": bash splits it into "--output", "=" and "x".
  if [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi
  # One line per option: "NAME ALIAS VALUE CHOICE...", "-" for an empty field.
  local names=() line fields
  while read -r line; do
    read -r -a fields <<<"$line"
    ((${#fields[@]} >= 3)) || continue
    names+=("${fields[0]}")
    [[ ${fields[1]} != - ]] && names+=("${fields[1]}")
    if [[ ${fields[2]} != - && ($prev == "${fields[0]}" || (${fields[1]} != - && $prev == "${fields[1]}")) ]]; then
      _taliro_value "${fields[2]}" "$cur" "${fields[@]:3}"
      return
    fi
  done < <("$tool" --list-options "${COMP_WORDS[1]}" 2>/dev/null)
  if [[ $cur == -* ]]; then
    _taliro_matching "$cur" "${names[@]}"
  else
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -o filenames -F _taliro taliro
