# bash completion for taliro. The commands and options are read from the help of the taliro being
# completed, so they always match what it accepts.

# The command names listed under "Commands:" in `taliro --help`.
_taliro_commands() {
  "$1" --help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p'
}

# One line per option of `taliro COMMAND --help`: its names, then its value's placeholder if it has one
# ("-o --output OUT", "--demo").
_taliro_options() {
  local line pattern='^  (-[A-Za-z0-9], )?(--[A-Za-z0-9-]+)( ([A-Z][A-Z,]*))?( |$)'
  "$1" "$2" --help 2>/dev/null | while IFS= read -r line; do
    [[ $line =~ $pattern ]] || continue
    echo "${BASH_REMATCH[1]%, } ${BASH_REMATCH[2]} ${BASH_REMATCH[4]}"
  done
}

# Completes the value of an option by its placeholder: paths for files and folders, nothing else.
_taliro_value() {
  case $1 in
  OUT | FILE | PATH) mapfile -t COMPREPLY < <(compgen -f -- "$2") ;;
  FOLDER | DIR) mapfile -t COMPREPLY < <(compgen -d -- "$2") ;;
  esac
}

_taliro() {
  local tool=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W "$(_taliro_commands "$tool") --help" -- "$cur")
    return
  fi
  # "--output=x": bash splits it into "--output", "=" and "x".
  if [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi
  local names=() short long placeholder
  while read -r short long placeholder; do
    [[ $short == --* ]] && placeholder=$long long=$short short=
    names+=("$long")
    [[ -n $short ]] && names+=("$short")
    if [[ -n $placeholder && ($prev == "$long" || $prev == "$short") ]]; then
      _taliro_value "$placeholder" "$cur"
      return
    fi
  done < <(_taliro_options "$tool" "${COMP_WORDS[1]}")
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${names[*]}" -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -o filenames -F _taliro taliro
