#!/bin/bash
# The program's folders include one way: a file includes from its own folder or from a folder before it
# in this order, never from one after it. Prints every include that runs the other way.
set -u
cd "$1" || exit 2
order=(settings feedback geodesy coordtext fixdb operations map mainwin app)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
status=0
for folder in "${order[@]}"; do
    for file in "$folder"/*.cpp "$folder"/*.h; do
        [ -e "$file" ] || continue
        while IFS=: read -r line target; do
            to=${target%%/*}
            [ -n "${rank[$to]+set}" ] || continue
            if (( rank[$to] > rank[$folder] )); then
                echo "$file:$line includes $target, from a folder after $folder/"
                status=1
            fi
        done < <(grep -n '^#include "[^"]*/' "$file" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/')
    done
done
exit $status
