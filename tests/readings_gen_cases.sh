#!/bin/sh
# readings_gen run as a build or a user runs it, on a real file system: links,
# descriptors, devices, pipes, concurrent runs, signals, full disks, missing
# folders.
#   sh readings_gen_cases.sh <case> <readings_gen> <work folder> <data file> <hold library> <no-lists library>
# runs one case_<name> below in the work folder, made afresh; the data file
# holds U+9DB0..U+9FA5 and is copied or read, never written; the hold library
# (hold_write.cpp) is preloaded where a case must find a run in mid-write,
# the no-lists library (no_access_lists.cpp) where a file system without
# access control lists is wanted.
# Every run's exit status is checked, and a case stops at its first surprise,
# with a message. The program is never given a name outside the work folder
# to write: descriptors and devices are reached through links made in it.
set -u
name=$1 program=$2 work=$3 data=$4 hold_library=$5 lists_library=$6
fixtures=$(cd "$(dirname "$0")" && pwd)/fixtures
said_file=$work.said reference=$work.reference
umask 022

# A held run (held_run) is let go first, and a process kept for the case
# ($other) ended, so that the case ends at once.
fail() {
    echo "$name: $*" >&2
    [ -z "$holding" ] || : 1<>"$holding"
    [ -z "$other" ] || kill "$other"
    exit 1
}

# gen STATUS ARG...: runs readings_gen, through the command in $as if any,
# its standard error kept for `said`; any other exit status fails the case.
as= held=out.cpp holding= other=
gen() {
    want=$1
    shift
    $as "$program" "$@" 2>>"$said_file"
    got=$?
    [ "$got" -eq "$want" ] || fail "readings_gen $* exited with $got, not $want; it said: $(cat "$said_file")"
}

# gen_limited ARG...: `gen 1 ARG...` with files limited to one block, as a
# full disk or quota would cut a write short.
gen_limited() {
    (
        ulimit -f 1
        gen 1 "$@"
    ) || exit 1
}

# free_descriptors N PROGRAM ARG...: runs PROGRAM with N descriptors free
# beside standard input, output and error, every other one it would inherit
# closed.
free_descriptors() {
    limit=$((3 + $1))
    shift
    perl -e 'use POSIX ();
        opendir(my $open, "/proc/self/fd") or die "/proc/self/fd: $!\n";
        my @inherited = grep { /^\d+$/ && $_ > 2 } readdir($open);
        closedir($open);
        POSIX::close($_) for @inherited;
        exec { $ARGV[0] } @ARGV or die "exec: $!\n";' prlimit --nofile="$limit" "$@"
}

# said TEXT: the runs since the last `said` wrote TEXT to standard error.
said() {
    [ "$(cat "$said_file")" = "$1" ] || fail "expected the message
$1
but readings_gen said
$(cat "$said_file")"
    : >"$said_file"
}

# only NAME...: the work folder holds these names and no other (no temporary).
only() {
    listing=$(ls -A | tr '\n' ' ')
    [ "${listing% }" = "$*" ] || fail "the folder holds \"${listing% }\", not \"$*\""
}

# holds_source FILE: FILE holds the data file's source, whatever output it was written to.
holds_source() {
    cmp -s "$1" "$reference" || fail "$1 does not hold the data file's source"
}

usage() {
    printf '%s\n' "usage: readings_gen --check <data file> <first> <last>" \
        "       readings_gen --source <data file> <first> <last> <output.cpp>" \
        "       readings_gen --list <output.cpp> [<first>:<last> ...]" \
        "       readings_gen --literals <output.cpp> [<data file> <first> <last> ...]" \
        "       readings_gen --help"
}

case_prints_usage() {
    gen 0 --help >help.txt
    gen 0 -h >h.txt
    said ''
    [ "$(cat help.txt)" = "$(usage)" ] && cmp -s help.txt h.txt || fail "--help and -h print the usage"
    gen 2 >out.txt
    gen 2 --list >out.txt
    gen 2 --source "$data" 9DB0 >out.txt
    said "readings_gen: no mode given
$(usage)
readings_gen: --list takes <output.cpp> [<first>:<last> ...], but 0 arguments were given
$(usage)
readings_gen: --source takes <data file> <first> <last> <output.cpp>, but 2 arguments were given
$(usage)"
    [ ! -s out.txt ] || fail "a misuse printed on standard output"
}

# A misuse says what was wrong, in a line of its own before the usage.
case_says_what_was_wrong_with_the_arguments() {
    gen 2 --chek "$data" 9DB0 9FA5 >out.txt
    gen 2 "$(printf -- '--\033[2J\342\200\256')" >out.txt
    gen 2 --help --check >out.txt
    gen 2 --check "$data" 9DB0 >out.txt
    gen 2 --literals out.cpp "$data" 9DB0 >out.txt
    gen 2 "--check <data file>" x >out.txt
    gen 2 "readings_gen --check" "$data" 9DB0 9FA5 >out.txt
    gen 2 "" "$data" 9DB0 9FA5 >out.txt
    gen 2 "" >out.txt
    gen 2 --check "" 9DB0 9FA5 >out.txt
    gen 2 --source "" 9DB0 9FA5 out.cpp >out.txt
    gen 2 --literals out.cpp "$data" 9DB0 9FA5 "" 9DB0 9FA5 >out.txt
    said "readings_gen: unknown mode \"--chek\"
$(usage)
readings_gen: unknown mode \"--<U+001B>[2J<U+202E>\"
$(usage)
readings_gen: --help takes no arguments
$(usage)
readings_gen: --check takes <data file> <first> <last>, but 2 arguments were given
$(usage)
readings_gen: --literals takes <output.cpp> [<data file> <first> <last> ...], but 3 arguments were given
$(usage)
readings_gen: unknown mode \"--check <data file>\"
$(usage)
readings_gen: unknown mode \"readings_gen --check\"
$(usage)
readings_gen: unknown mode \"\"
$(usage)
readings_gen: unknown mode \"\"
$(usage)
readings_gen: a data file path is empty
$(usage)
readings_gen: a data file path is empty
$(usage)
readings_gen: a data file path is empty
$(usage)"
    [ ! -s out.txt ] || fail "a misuse printed on standard output"
    only out.txt
}

# A path in a message is shown by the rule for outside text: what would act
# on the terminal, or look like a space or like nothing, by code point.
case_shows_paths_by_the_rule() {
    odd=$(printf 'odd\033[2J\342\200\256"\nname\302\240.txt')
    shown='odd<U+001B>[2J<U+202E><U+0022><U+000A>name<U+00A0>.txt'
    cp "$fixtures/broken_readings.txt" "$odd" || fail "cannot set up"
    gen 1 --check "$odd" 4E00 4E63
    gen 1 --check "missing $odd" 4E00 4E63
    gen 1 --source "$data" 9DB0 9FA5 "$odd-folder/out.cpp"
    gen 2 --source "$odd" 4E00 4E63 "$odd"
    said "$shown:5: pinyin \"qǐa\": tone mark on the wrong letter
$shown:5: file ends before U+4E04: the range runs to U+4E63
readings_gen: missing $shown: cannot open: No such file or directory
readings_gen: $shown-folder/out.cpp: cannot write: No such file or directory
readings_gen: the output $shown is the data file $shown
$(usage)"
    cp "$data" "$odd" || fail "cannot set up"
    gen 0 --check "$odd" 9DB0 9FA5 >check.txt
    said ''
    [ "$(cat check.txt)" = "$shown: 502 rows, all well-formed" ] || fail "--check printed $(cat check.txt)"
}

case_refuses_bad_arguments() {
    broken=$fixtures/broken_readings.txt
    gen 1 --check "$broken" 4E00 4E63
    said "$broken:5: pinyin \"qǐa\": tone mark on the wrong letter
$broken:5: file ends before U+4E04: the range runs to U+4E63"
    # Of many slips, the first 25 are shown, then how many more there are.
    awk '/^U\+/ && slips < 32 {
        slips++
        $2 = "x"
        printf "slips.txt:%d: the ideograph \"x\" is not the character %s\n", NR, $1 >"all.txt"
    }
    { print }' "$data" >slips.txt && head -n 25 all.txt >expected.txt && echo '... and 7 more' >>expected.txt ||
        fail "cannot set up"
    gen 1 --check slips.txt 9DB0 9FA5
    said "$(cat expected.txt)"
    rm all.txt slips.txt expected.txt || fail "cannot clean up"
    # Wrong arguments, each named, then the usage; no output is written.
    gen 2 --check "$broken" 4E0G 4E63
    gen 2 --check "$broken" "$(printf '4E0\033[2J')" 4E63
    gen 2 --check "$broken" 4E01 4E64
    gen 2 --source "$data" 9DB0 0x1F600 out.cpp
    gen 2 --literals out.cpp "$data" 9DB0 9FA6
    gen 2 --list short.cpp 4E00:52AF
    gen 2 --list split.cpp 4E00:4E62 4E63:9FA5
    gen 2 --list bad.cpp 4E00
    gen 2 --list bad.cpp 4E00:
    gen 2 --list bad.cpp "$(printf '4E00\342\200\256')"
    gen 2 --list bad.cpp
    said "readings_gen: bad code point \"4E0G\"
$(usage)
readings_gen: bad code point \"4E0<U+001B>[2J\"
$(usage)
readings_gen: bad range U+4E01..U+4E64 does not start on a block of 100 code points
$(usage)
readings_gen: bad range U+9DB0..U+1F600 is not within U+4E00..U+9FA5
$(usage)
readings_gen: bad range U+9DB0..U+9FA6 is not within U+4E00..U+9FA5
$(usage)
readings_gen: the data ranges cover U+4E00..U+52AF in 12 blocks; the list must cover U+4E00..U+9FA5 in 210 blocks
$(usage)
readings_gen: bad range U+4E00..U+4E62 is not whole blocks of 100 code points
$(usage)
readings_gen: bad range \"4E00\": expected <first>:<last>
$(usage)
readings_gen: bad range \"4E00:\": expected <first>:<last>
$(usage)
readings_gen: bad range \"4E00<U+202E>\": expected <first>:<last>
$(usage)
readings_gen: no data ranges given: the list must cover U+4E00..U+9FA5 in 210 blocks
$(usage)"
    only
}

case_names_what_is_not_a_data_file() {
    mkdir dir && ln -s /dev/zero zero.txt || fail "cannot set up"
    gen 1 --check dir 9DB0 9FA5
    gen 1 --check zero.txt 9DB0 9FA5
    gen 1 --check missing.txt 9DB0 9FA5
    said 'dir:1: cannot read: Is a directory
zero.txt:1: line longer than 4096 bytes
readings_gen: missing.txt: cannot open: No such file or directory'
}

# However the output leads to it: a name longer than the system looks up at
# once, or the descriptor it was given (here standard output, appending);
# P0 leads to one through one link more than the system follows.
case_refuses_output_that_is_its_data_file() {
    cp "$data" same.txt && ln -s same.txt link.txt && ln same.txt hard.txt && ln -s /dev/stdout stdout &&
        ln -s /proc/self/fd/1 P38 || fail "cannot set up"
    for link in $(seq 37 -1 0); do
        ln -s "P$((link + 1))" "P$link" || fail "cannot set up"
    done
    long=$(printf './%.0s' $(seq 2100))same.txt
    gen 2 --source same.txt 9DB0 9FA5 same.txt
    gen 2 --source same.txt 9DB0 9FA5 ./link.txt
    gen 2 --literals hard.txt "$data" 9DB0 9FA5 "$PWD/same.txt" 9DB0 9FA5
    gen 2 --source same.txt 9DB0 9FA5 "$long"
    gen 2 --source same.txt 9DB0 9FA5 stdout >>same.txt
    gen 1 --source same.txt 9DB0 9FA5 P0 >>same.txt
    said "readings_gen: the output same.txt is the data file same.txt
$(usage)
readings_gen: the output ./link.txt is the data file same.txt
$(usage)
readings_gen: the output hard.txt is the data file $PWD/same.txt
$(usage)
readings_gen: the output $long is the data file same.txt
$(usage)
readings_gen: the output stdout is the data file same.txt
$(usage)
readings_gen: P0: cannot write: Too many levels of symbolic links"
    cmp -s same.txt "$data" && [ "$(readlink link.txt)" = same.txt ] || fail "the data file was written"
    rm P* stdout || fail "cannot clean up"
    only hard.txt link.txt same.txt
}

# The temporary is a new file of its own: never a file, a link or a data
# file that stands where a fixed name would be.
case_makes_a_temporary_of_its_own() {
    cp "$data" out.tmp && echo kept >victim.txt && ln -s victim.txt readings_gen.tmp && ln victim.txt readings_gen &&
        echo kept >.tmp || fail "cannot set up"
    gen 0 --source out.tmp 9DB0 9FA5 out
    cmp -s out.tmp "$data" || fail "the data file out.tmp was lost"
    [ "$(head -n 1 out)" = '// Generated by: readings_gen "--source" "out.tmp" "9DB0" "9FA5"' ] || fail "out was not written"
    gen 0 --source "$data" 9DB0 9FA5 out.cpp
    [ "$(cat victim.txt)" = kept ] && [ "$(readlink readings_gen.tmp)" = victim.txt ] ||
        fail "the link at readings_gen.tmp was written through or replaced"
    holds_source out.cpp
    gen 0 --list list.cpp 4E00:9FA5
    [ "$(cat victim.txt)" = kept ] || fail "the hard link at readings_gen was written through"
    gen 2 --source "$data" 9DB0 9FA5 ""
    gen 2 --list "" 4E00:9FA5
    gen 2 --literals "" "$data" 9DB0 9FA5
    said "readings_gen: the output path is empty
$(usage)
readings_gen: the output path is empty
$(usage)
readings_gen: the output path is empty
$(usage)"
    [ "$(cat .tmp)" = kept ] || fail "an empty output path wrote ./.tmp"
    only .tmp list.cpp out out.cpp out.tmp readings_gen readings_gen.tmp victim.txt
}

# An output reached through a symlink keeps the link; its target, a regular
# file, receives the text and is replaced as a plain output is, whole or not
# at all. A link that leads nowhere yet leads to the file made.
case_keeps_links_and_writes_their_targets() {
    mkdir sub && echo old >sub/target.cpp && ln -s sub/target.cpp link.cpp && ln -s link.cpp chain.cpp &&
        ln -s sub/new.cpp dangling.cpp || fail "cannot set up"
    # Past the file size limit the write fails: the target keeps its text.
    gen_limited --source "$data" 9DB0 9FA5 chain.cpp
    said 'readings_gen: chain.cpp: cannot write: File too large'
    [ "$(cat sub/target.cpp)" = old ] || fail "a failed write through a link did not leave its target whole"
    gen 0 --source "$data" 9DB0 9FA5 chain.cpp
    [ "$(readlink chain.cpp)" = link.cpp ] && [ "$(readlink link.cpp)" = sub/target.cpp ] || fail "a link was replaced"
    holds_source sub/target.cpp
    gen 0 --source "$data" 9DB0 9FA5 dangling.cpp
    [ "$(readlink dangling.cpp)" = sub/new.cpp ] || fail "the dangling link was replaced"
    holds_source sub/new.cpp
    # Through folders that may be passed through but not read, as the system
    # passes: mode 0111 on the way, and 0311 where the temporary is made.
    mkdir -p blind/way/in && echo old >blind/way/in/out.cpp && ln -s blind/way/in/out.cpp blind.cpp &&
        chmod 311 blind/way/in && chmod 111 blind/way || fail "cannot set up"
    gen 0 --source "$data" 9DB0 9FA5 blind.cpp
    chmod 755 blind/way blind/way/in || fail "cannot clean up"
    holds_source blind/way/in/out.cpp
    [ "$(ls -A blind/way/in)" = out.cpp ] && rm -r blind blind.cpp || fail "blind/way/in holds $(ls -A blind/way/in)"
    said ''
    only chain.cpp dangling.cpp link.cpp sub
    [ "$(ls -A sub | tr '\n' ' ')" = "new.cpp target.cpp " ] || fail "sub holds $(ls -A sub)"
}

# An output that names one of the program's descriptors, under any of the
# names the system gives it, here through links of the case's own, is written
# through that descriptor as it stands: at its offset, appending where it was
# opened so, and what is around it is kept. The links that name the run by
# its process and thread number are made by the shell that then becomes it;
# a name after "proc:" is written from that process's own folder in /proc.
case_writes_a_descriptor_where_it_stands() {
    ln -s /proc/self/fd/1 stdout && ln -s stdout chain && ln -s /dev/fd/3 three && ln -s /proc/self/fd/7 seven &&
        ln -s /proc/thread-self/fd/1 thread && ln -s /proc/self/fd/../fd/1 around && ln -s /proc/self/fd/01 zero_one &&
        ln -s /proc/net/../fd/1 via_net && ln -s /dev/stdin stdin && mkdir in3 &&
        { echo head && cat "$reference" && echo tail; } >expected &&
        { echo head && cat "$reference"; } >expected_head || fail "cannot set up"
    # The program's path reaches the script through the environment: pasted
    # into its text, a quote in the path would end a quoted string.
    cat >itself <<'EOF' || fail "cannot set up"
#!/bin/sh
ln -sfn "/proc/$$/fd/1" pid && ln -sfn "/proc/self/task/$$/fd/1" task && ln -sfn "/proc/$$/task/$$/fd/1" pid_task &&
    { [ -z "$in_proc" ] || cd "/proc/$$"; } && exec "$readings_gen" "$@"
EOF
    export readings_gen="$program" in_proc
    chmod +x itself && program=$PWD/itself || fail "cannot set up"
    for row in stdout chain three thread around pid task pid_task via_net proc:fd/1 proc:/proc/self/cwd/fd/1; do
        link=${row#proc:} in_proc=${row%"${row#proc:}"}
        echo head >appended
        gen 0 --source "$data" 9DB0 9FA5 $link >>appended 3>&1
        echo tail >>appended
        cmp -s appended expected || fail "$row, appended to, does not hold what was written around it and the source"
        {
            echo head
            gen 0 --source "$data" 9DB0 9FA5 $link 3>&1
            echo tail
        } >grouped
        cmp -s grouped expected || fail "$row, within a group, does not hold what was written around it and the source"
        gen 0 --source "$data" 9DB0 9FA5 $link 3>&1 | cat >piped
        holds_source piped
    done
    in_proc=
    # Standard input opened for appending is written as the others are; a
    # descriptor's number on the way is the folder it has open.
    echo head >appended
    gen 0 --source "$data" 9DB0 9FA5 stdin 0>>appended
    echo tail >>appended
    cmp -s appended expected || fail "stdin, appended to, does not hold what was written around it and the source"
    gen 0 --source "$data" 9DB0 9FA5 three/out.cpp 3<in3
    holds_source in3/out.cpp
    # Every link counts among the 40 the system follows, /dev/stdout and
    # those of a procfs (self, fd/1) too: stdlinks/K leads to /dev/stdout
    # through K links.
    mkdir stdlinks && ln -s /dev/stdout stdlinks/1 || fail "cannot set up"
    for link in $(seq 2 38); do
        ln -s $((link - 1)) "stdlinks/$link" || fail "cannot set up"
    done
    [ -e stdlinks/37 ] && [ ! -e stdlinks/38 ] ||
        fail "the system does not follow stdlinks/37 and stdlinks/38 as the case expects"
    echo head >appended
    gen 0 --source "$data" 9DB0 9FA5 stdlinks/37 >>appended
    gen 1 --source "$data" 9DB0 9FA5 stdlinks/38 >>appended
    said 'readings_gen: stdlinks/38: cannot write: Too many levels of symbolic links'
    cmp -s appended expected_head || fail "stdlinks/37 was not appended to, or stdlinks/38 was written"
    rm -r stdlinks in3 stdin via_net || fail "cannot clean up"
    # A procfs of the case's own, mounted where nothing else sees it, shows
    # the same descriptors.
    if [ "$(id -u)" -eq 0 ]; then
        mkdir proc2 || fail "cannot set up"
        for spelling in self/fd/1 thread-self/fd/1 net/../fd/1; do
            echo head >appended
            unshare --mount --propagation private sh -c 'mount -t proc proc proc2 && exec "$@"' sh \
                "$readings_gen" --source "$data" 9DB0 9FA5 "$PWD/proc2/$spelling" >>appended 2>>"$said_file" ||
                fail "proc2/$spelling could not be written: $(cat "$said_file")"
            cmp -s appended expected_head || fail "proc2/$spelling was not appended to"
        done
        rmdir proc2 || fail "cannot clean up"
        # Another process's root, a link of a procfs on the way, is followed
        # into that process's view: here its own mount namespace, where a
        # file system of its own is mounted on the folder elsewhere.
        mkdir elsewhere || fail "cannot set up"
        unshare --mount --propagation private sh -c 'mount -t tmpfs tmpfs elsewhere && : >mounted && exec sleep 600' \
            >/dev/null 2>>"$said_file" &
        other=$! tries=0
        until [ -e mounted ]; do
            kill -0 "$other" 2>/dev/null || fail "the process with a mount namespace of its own ended"
            tries=$((tries + 1))
            [ "$tries" -le 600 ] || fail "no tmpfs mounted on elsewhere within a minute"
            sleep 0.1
        done
        gen 0 --source "$data" 9DB0 9FA5 "/proc/$other/root$PWD/elsewhere/out.cpp"
        cmp -s "/proc/$other/root$PWD/elsewhere/out.cpp" "$reference" && [ -z "$(ls -A elsewhere)" ] ||
            fail "/proc/$other/root was not followed into that process's view"
        kill "$other" && wait "$other" 2>/dev/null  # the shell would say how it ended
        other= && rm -r elsewhere mounted || fail "cannot clean up"
    fi
    # A run needs two descriptors beside standard input, output and error.
    # With one, it stops with the reason before it writes anything: it
    # truncates no descriptor's file, and replaces no output.
    for free in 1 2; do
        for output in thread stdout new.cpp old.cpp; do
            rm -f new.cpp && echo old >old.cpp && echo head >appended || fail "cannot set up"
            free_descriptors "$free" "$readings_gen" --source "$data" 9DB0 9FA5 $output >>appended 2>>"$said_file"
            status=$?
            case $free:$output in
                1:*) [ "$status" -eq 1 ] && [ "$(cat appended)" = head ] && [ ! -e new.cpp ] && [ "$(cat old.cpp)" = old ] &&
                    said "readings_gen: $output: cannot write: Too many open files" ;;
                *.cpp) [ "$status" -eq 0 ] && [ "$(cat appended)" = head ] && holds_source $output ;;
                *) [ "$status" -eq 0 ] && cmp -s appended expected_head ;;
            esac || fail "$output with $free descriptors free: status $status, $(head -c 300 appended | head -n 2)"
        done
    done
    rm -f new.cpp old.cpp || fail "cannot clean up"
    gen 1 --source "$data" 9DB0 9FA5 seven 7>&-
    # The system names descriptors without leading zeros: 01 is no name.
    gen 1 --source "$data" 9DB0 9FA5 zero_one
    echo head >appended
    gen_limited --source "$data" 9DB0 9FA5 stdout >>appended
    said 'readings_gen: seven: cannot write: Bad file descriptor
readings_gen: zero_one: cannot write: No such file or directory
readings_gen: stdout: cannot write: File too large'
    [ "$(head -n 1 appended)" = head ] || fail "a failed write to a descriptor lost what was before it"
    [ "$(readlink stdout)" = /proc/self/fd/1 ] && [ "$(readlink three)" = /dev/fd/3 ] &&
        [ "$(readlink thread)" = /proc/thread-self/fd/1 ] || fail "a link was replaced"
    only appended around chain expected expected_head grouped itself pid pid_task piped seven stdout task thread three zero_one
}

# A device or a pipe is written in place, and a failed write or close of it
# fails the run: a small output to a full device fails only at the close of
# a buffered file.
case_writes_in_place_what_is_not_a_regular_file() {
    ln -s /dev/zero zero.cpp && ln -s /dev/full full.cpp && mkfifo pipe &&
        grep '^U+9FA[45] ' "$data" >small.txt || fail "cannot set up"
    gen 0 --source "$data" 9DB0 9FA5 zero.cpp
    [ -L zero.cpp ] && [ -c zero.cpp ] && [ "$(readlink zero.cpp)" = /dev/zero ] || fail "the link to /dev/zero was replaced"
    cat pipe >piped.cpp &
    reader=$!
    gen 0 --source "$data" 9DB0 9FA5 pipe
    wait "$reader" || fail "the pipe's reader failed"
    [ -p pipe ] || fail "the pipe was replaced"
    holds_source piped.cpp
    gen 1 --source "$data" 9DB0 9FA5 full.cpp
    gen 1 --source small.txt 9FA4 9FA5 full.cpp
    said 'readings_gen: full.cpp: cannot write: No space left on device
readings_gen: full.cpp: cannot write: No space left on device'
    [ -L full.cpp ] && [ -c full.cpp ] && [ "$(readlink full.cpp)" = /dev/full ] || fail "the link to /dev/full was replaced"
    # Another process's descriptor, a link of /proc that names no path to
    # replace, is written in place, as a shell writes it.
    cat "$reference" "$reference" >other.txt || fail "cannot set up"
    sleep 600 >>other.txt 2>&- &
    sleeper=$!
    tries=0
    until [ "$(readlink /proc/$sleeper/fd/1)" = "$PWD/other.txt" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 600 ] || fail "sleep did not open other.txt within a minute"
        sleep 0.1
    done
    ln -s /proc/$sleeper/fd/1 other.cpp && inode=$(ls -i other.txt) || fail "cannot set up"
    gen 0 --source "$data" 9DB0 9FA5 other.cpp
    kill "$sleeper"
    [ "$(ls -i other.txt)" = "$inode" ] || fail "another process's descriptor was replaced by a new file"
    holds_source other.txt
    only full.cpp other.cpp other.txt pipe piped.cpp small.txt zero.cpp
}

# replaced OWNER MODE BECOMES: an output of OWNER (uid:gid) and MODE, replaced,
# becomes BECOMES (uid:gid:mode), with the text.
replaced() {
    rm -f out.cpp && echo old >out.cpp && chown "$1" out.cpp && chmod "$2" out.cpp || fail "cannot set up"
    gen 0 --source "$data" 9DB0 9FA5 out.cpp
    cmp -s out.cpp fresh.cpp || fail "an output of $1, mode $2, was not replaced"
    [ "$(stat -c %u:%g:%a out.cpp)" = "$3" ] || fail "an output of $1, mode $2, became $(stat -c %u:%g:%a out.cpp), not $3"
}

# listed OWNER LIST BECOMES LISTED: an output of OWNER with the access control
# list LIST (as setfacl takes it), replaced, becomes BECOMES (uid:gid:mode),
# with the list LISTED (as getfacl -cpnE shows it, a comma a line end).
listed() {
    rm -f out.cpp && echo old >out.cpp && chown "$1" out.cpp && setfacl --set "$2" out.cpp || fail "cannot set up"
    gen 0 --source "$data" 9DB0 9FA5 out.cpp
    cmp -s out.cpp fresh.cpp || fail "an output of $1 listing $2 was not replaced"
    became=$(stat -c %u:%g:%a out.cpp):$(getfacl -cpnE out.cpp | grep . | paste -sd , -)
    [ "$became" = "$3:$4" ] || fail "an output of $1 listing $2 became $became, not $3:$4"
}

# An output that differs is replaced, keeping its owner, group and mode,
# set-id and sticky bits included, as far as the system lets the caller: root
# keeps them all; a user who is not root keeps its own and the group where it
# is a member, set-id bits too, which a write would clear. A set-id bit goes
# only with the owner or group it belongs to, and a group that is not kept
# gets no more than others had. A new output gets 0666 less the umask.
case_replaces_an_output_only_when_it_differs() {
    command -v setfacl >/dev/null && command -v getfacl >/dev/null ||
        fail "setfacl and getfacl are missing: they come with the package acl"
    gen 0 --source "$data" 9DB0 9FA5 out.cpp
    cp out.cpp fresh.cpp && inode=$(ls -i out.cpp) || fail "cannot set up"
    [ "$(stat -c %a out.cpp)" = 644 ] || fail "a new output has mode $(stat -c %a out.cpp), not 644 as the umask gives"
    gen 0 --source "$data" 9DB0 9FA5 out.cpp
    [ "$(ls -i out.cpp)" = "$inode" ] || fail "an unchanged output was replaced"
    for change in 'echo >>out.cpp' 'head -c 1000 fresh.cpp >out.cpp' "sed '\$s/}/{/' fresh.cpp >out.cpp"; do
        eval "$change" || fail "cannot set up"
        gen 0 --source "$data" 9DB0 9FA5 out.cpp
        cmp -s out.cpp fresh.cpp || fail "an output that differs ($change) was not replaced"
    done
    # Ids of the caller's own: the group a new file gets here (a folder's
    # set-group-id bit may give its own), and its other groups.
    me=$(id -u):$(stat -c %g fresh.cpp)
    others=$(id -G | tr ' ' '\n' | grep -vx "$(stat -c %g fresh.cpp)")
    [ "$(id -u)" -ne 0 ] || others="$others 5678"
    for mode in 600 755 444 460 604 2640 4755 6750 1644; do
        replaced "$me" "$mode" "$me:$mode"
        [ "$(id -u)" -ne 0 ] || replaced 1234:5678 "$mode" "1234:5678:$mode"
    done
    for group in $others; do
        replaced "$(id -u):$group" 2750 "$(id -u):$group:2750"
    done
    # On a file system that keeps no access control lists (as ramfs), where
    # every call on them is not supported.
    ln -sfn "$lists_library" no_lists.so || fail "cannot set up"
    as="env LD_PRELOAD=./no_lists.so ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
    replaced "$me" 640 "$me:640"
    as= && rm no_lists.so || fail "cannot clean up"
    # Its access control list, as sed -i and cp -p keep it: no one it
    # denies may read the new text, and no one gets what it did not give.
    for owner in "$me" 1234:5678; do
        [ "$owner" = "$me" ] || [ "$(id -u)" -eq 0 ] || continue
        listed "$owner" u::rw-,u:1234:rw-,g::---,m::rw-,o::--- "$owner:660" \
            user::rw-,user:1234:rw-,group::---,mask::rw-,other::---
        listed "$owner" u::rw-,u:1234:---,g::r--,m::r--,o::r-- "$owner:644" \
            user::rw-,user:1234:---,group::r--,mask::r--,other::r--
        listed "$owner" u::rwx,g::r-x,g:3000:rw-,m::rwx,o::--x "$owner:771" \
            user::rwx,group::r-x,group:3000:rw-,mask::rwx,other::--x
    done
    # A caller who may not search its working folder replaces an output named
    # by its absolute path, list and all (as root, without the privileges to
    # pass any folder).
    echo old >out.cpp && setfacl --set u::rw-,u:1234:rw-,g::r--,m::rw-,o::--- out.cpp && absolute=$PWD/out.cpp &&
        mkdir blind && cd blind && chmod 0 . || fail "cannot set up"
    [ "$(id -u)" -ne 0 ] || as="setpriv --bounding-set=-dac_override,-dac_read_search --"
    gen 0 --source "$data" 9DB0 9FA5 "$absolute"
    as=
    chmod 755 "$PWD" && cd .. && rmdir blind || fail "cannot clean up"
    cmp -s out.cpp fresh.cpp || fail "an output named by its absolute path, from a folder that cannot be searched, was not replaced"
    [ "$(getfacl -cpnE out.cpp | grep . | paste -sd , -)" = user::rw-,user:1234:rw-,group::r--,mask::rw-,other::--- ] ||
        fail "an output replaced from a folder that cannot be searched lost its list"
    # A new output gets what the system gives a new file in its folder, here
    # its default list; one replaced takes no list from there that it had not.
    mkdir inherits && setfacl -d --set u::rw-,u:1234:rw-,g::r--,m::rw-,o::--- inherits && : >inherits/by_shell &&
        echo old >inherits/plain.cpp && setfacl -b inherits/plain.cpp && chmod 640 inherits/plain.cpp ||
        fail "cannot set up"
    gen 0 --source "$data" 9DB0 9FA5 inherits/new.cpp
    gen 0 --source "$data" 9DB0 9FA5 inherits/plain.cpp
    [ "$(getfacl -cpn inherits/new.cpp)" = "$(getfacl -cpn inherits/by_shell)" ] &&
        [ "$(stat -c %a inherits/new.cpp)" = "$(stat -c %a inherits/by_shell)" ] ||
        fail "a new output in a folder with a default list became $(getfacl -cpn inherits/new.cpp | paste -sd , -)"
    [ "$(getfacl -cpn inherits/plain.cpp | grep . | paste -sd , -):$(stat -c %a inherits/plain.cpp)" = \
        user::rw-,group::r--,other::---:640 ] || fail "a replaced output took its folder's default list"
    rm -r inherits || fail "cannot clean up"
    if [ "$(id -u)" -eq 0 ]; then
        # What a user who is not root meets, met as root without the
        # privileges to give a file away, to keep set-id bits through a write
        # or a change of owner, and to replace another's file in a sticky
        # folder, and a member of group 5678.
        as="setpriv --groups=5678 --bounding-set=-chown,-fsetid,-fowner --"
        replaced "$me" 4755 "$me:4755"
        replaced "$(id -u):5678" 6750 "$(id -u):5678:6750"
        replaced 1234:5678 2750 "$(id -u):5678:2750"
        replaced 1234:5678 4755 "$(id -u):5678:755"
        replaced 1234:3000 2640 "$me:600"
        replaced 1234:3000 664 "$me:644"
        replaced 1234:3000 750 "$me:700"
        replaced 1234:3000 755 "$me:755"
        # Neither the old group, who fall to others, nor the old owner, who
        # falls to others or to the group, gain what they were denied.
        replaced 1234:3000 604 "$me:600"
        replaced 1234:5678 460 "$(id -u):5678:440"
        listed 1234:5678 u::rw-,u:1234:rw-,g::---,m::rw-,o::--- "$(id -u):5678:660" \
            user::rw-,user:1234:rw-,group::---,mask::rw-,other::---
        listed 1234:5678 u::r--,u:1234:rw-,u:2000:rw-,g::rw-,m::rw-,o::rw- "$(id -u):5678:464" \
            user::r--,user:1234:r--,user:2000:rw-,group::r--,mask::rw-,other::r--
        listed 1234:3000 u::rwx,g::r--,g:5678:rw-,m::rwx,o::r-x "$me:774" \
            user::rwx,group::r--,group:5678:rw-,mask::rwx,other::r--
        listed 1234:3000 u::rw-,g::rw-,m::r--,o::rw- "$me:644" user::rw-,group::rw-,mask::r--,other::r--
        # Nor the new group's members, whom a named entry denied, or who were
        # in a named group that was denied; nor the old owner, through a
        # named group.
        listed 1234:3000 "u::rw-,g::r--,g:${me#*:}:---,m::r--,o::r--" "$me:644" \
            "user::rw-,group::---,group:${me#*:}:---,mask::r--,other::r--"
        listed 1234:3000 u::rw-,g::r--,g:4321:---,m::r--,o::r-- "$me:644" \
            user::rw-,group::---,group:4321:---,mask::r--,other::r--
        listed 1234:5678 u::r--,g::---,g:4321:rw-,m::rw-,o::--- "$(id -u):5678:460" \
            user::r--,group::---,group:4321:r--,mask::rw-,other::---
        mkdir sticky && chown 1234 sticky && chmod 1777 sticky && echo old >sticky/out.cpp &&
            chown 1234:5678 sticky/out.cpp || fail "cannot set up"
        gen 1 --source "$data" 9DB0 9FA5 sticky/out.cpp
        said 'readings_gen: sticky/out.cpp: cannot write: Operation not permitted'
        [ "$(cat sticky/out.cpp)" = old ] && [ "$(ls -A sticky)" = out.cpp ] ||
            fail "a refused rename left sticky/out.cpp changed or a temporary beside it: $(ls -A sticky)"
        as= && rm -r sticky || fail "cannot clean up"
    fi
    rm out.cpp && (
        umask 027
        gen 0 --source "$data" 9DB0 9FA5 out.cpp
    ) || exit 1
    [ "$(stat -c %a out.cpp)" = 640 ] || fail "a new output has mode $(stat -c %a out.cpp), not 640 as umask 027 gives"
    said ''
    only fresh.cpp out.cpp
}

# lands STATUS OUTPUT REASON: a run on OUTPUT, which leads to sub/out.cpp,
# exits with STATUS: 0 having written it, 1 saying REASON and leaving it as it was.
lands() {
    echo old >sub/out.cpp || fail "cannot set up"
    gen "$1" --source "$data" 9DB0 9FA5 "$2"
    if [ "$1" -eq 0 ]; then
        holds_source sub/out.cpp
    else
        said "readings_gen: $2: cannot write: $3"
        [ "$(cat sub/out.cpp)" = old ] || fail "$2 was written"
    fi
}

# A relative link is followed from its own folder, where the temporary is
# made (the working folder's time, set in the past, shows whether one came
# and went there); a loop of links is refused at once, as the system refuses it.
case_follows_links_from_their_own_folder() {
    mkdir sub && echo old >sub/out.cpp && echo kept >out.cpp && ln -s out.cpp sub/link.cpp && ln -s sub/link.cpp via.cpp &&
        ln -s loop.cpp loop.cpp && ln -s round.cpp back.cpp && ln -s back.cpp round.cpp && ln -s "$PWD/far" near &&
        ln -s "$PWD/near" far &&
        touch -d '2001-01-01 00:00:00' . && stamp=$(stat -c %Y .) || fail "cannot set up"
    for output in sub/link.cpp via.cpp; do
        echo old >sub/out.cpp
        gen 0 --source "$data" 9DB0 9FA5 "$output"
        holds_source sub/out.cpp
        [ "$(cat out.cpp)" = kept ] || fail "$output was followed from the working folder"
        [ "$(stat -c %Y .)" = "$stamp" ] || fail "$output was written through a temporary in the working folder"
    done
    for output in loop.cpp round.cpp loop.cpp/out.cpp near/out.cpp; do
        timeout 20 "$program" --source "$data" 9DB0 9FA5 "$output" 2>>"$said_file"
        status=$?
        [ "$status" -eq 1 ] || fail "the loop $output ended readings_gen with status $status (124: still running after 20 s)"
    done
    said 'readings_gen: loop.cpp: cannot write: Too many levels of symbolic links
readings_gen: round.cpp: cannot write: Too many levels of symbolic links
readings_gen: loop.cpp/out.cpp: cannot write: Too many levels of symbolic links
readings_gen: near/out.cpp: cannot write: Too many levels of symbolic links'
    # As many links in one walk as the system follows (40), counted on the
    # way and at the end alike, and not one more: refused exactly where the
    # system refuses. ways/cK leads to chain through K links, chain/K to
    # sub/out.cpp through K more.
    mkdir chain ways && ln -s ../sub/out.cpp chain/1 && ln -s ../chain ways/c1 || fail "cannot set up"
    for link in $(seq 2 41); do
        ln -s $((link - 1)) "chain/$link" && ln -s "c$((link - 1))" "ways/c$link" || fail "cannot set up"
    done
    for row in chain/40:0 chain/41:1 ways/c1/39:0 ways/c1/40:1 ways/c20/20:0 ways/c20/21:1 ways/c21/20:1 ways/c30/21:1; do
        output=${row%:*} status=${row#*:}
        { [ "$status" -eq 0 ] && [ -e "$output" ]; } || { [ "$status" -eq 1 ] && [ ! -e "$output" ]; } ||
            fail "the system does not follow $output as the case expects"
        lands "$status" "$output" 'Too many levels of symbolic links'
    done
    # In a sticky folder that others may write, as /tmp, a link is followed
    # only where the system's guard against planted links would follow it,
    # whatever the machine's setting: the caller's own, or the folder owner's;
    # at the end of the name or on the way, or on the way of a link's target.
    mkdir -m 1777 shared && ln -s ../sub/out.cpp shared/out.cpp && ln -s ../sub shared/sub &&
        ln -s shared/out.cpp to_shared.cpp && ln -s shared/sub to_sub || fail "cannot set up"
    planted="shared/out.cpp shared/sub/out.cpp to_shared.cpp to_sub/out.cpp"
    for output in $planted; do
        lands 0 "$output"
    done
    if [ "$(id -u)" -eq 0 ]; then
        # Rows of the links' owner, the folder's owner and mode, and the
        # status: another's link is refused, but for the folder owner's; the
        # caller's own is followed in another's folder; a folder that is not
        # sticky, or that others may not write, plants nothing.
        for row in 1234:0:1777:1 0:1234:1777:0 1234:1234:1777:0 1234:0:0777:0 1234:0:1775:0; do
            links=${row%%:*} folder=${row#*:} status=${row##*:}
            folder=${folder%:*} mode=${folder#*:} folder=${folder%:*}
            chown -h "$links" shared/out.cpp shared/sub && chown "$folder" shared && chmod "$mode" shared ||
                fail "cannot set up"
            for output in $planted; do
                lands "$status" "$output" 'Permission denied'
            done
        done
    fi
    said ''
    [ "$(ls -A sub shared | tr '\n' ' ')" = "shared: out.cpp sub  sub: link.cpp out.cpp " ] ||
        fail "a temporary was left in sub or shared: $(ls -A sub shared)"
    only back.cpp chain far loop.cpp near out.cpp round.cpp shared sub to_shared.cpp to_sub via.cpp ways
}

# Any name the system allows is written, new or replaced, the longest too:
# the temporary has a short name of its own.
case_writes_the_longest_names() {
    for length in 249 255; do
        name=$(head -c "$length" /dev/zero | tr '\0' n)
        gen 0 --source "$data" 9DB0 9FA5 "$name"
        holds_source "$name"
        echo old >"$name" || fail "cannot set up"
        gen_limited --source "$data" 9DB0 9FA5 "$name"
        said "readings_gen: $name: cannot write: File too large"
        [ "$(cat "$name")" = old ] || fail "a failed run did not leave the $length-byte name whole"
        gen 0 --source "$data" 9DB0 9FA5 "$name"
        holds_source "$name"
        rm "$name"
    done
    only
}

# An output that holds the text already is left as it is, however it is
# spelled: its folder is not written, so that one that cannot be (mode 555
# here, or a read-only mount) passes. As root, who may write any folder, the
# folder's time, set in the past, shows whether a temporary came and went.
case_leaves_an_up_to_date_output_alone() {
    mkdir ro && cp "$reference" ro/out.cpp && ln -s ro/out.cpp link.cpp && ln -s "$PWD/ro" ro_link &&
        chmod 555 ro && touch -d '2001-01-01 00:00:00' ro && inode=$(ls -i ro/out.cpp) && stamp=$(stat -c %Y ro) ||
        fail "cannot set up"
    for output in ro/out.cpp ./ro/out.cpp "$PWD/ro/out.cpp" link.cpp ro_link/out.cpp; do
        gen 0 --source "$data" 9DB0 9FA5 "$output"
        [ "$(ls -i ro/out.cpp)" = "$inode" ] && [ "$(stat -c %Y ro)" = "$stamp" ] ||
            fail "the up-to-date output $output was written, or its folder"
    done
    chmod 755 ro || fail "cannot clean up"
    said ''
    [ "$(ls -A ro)" = out.cpp ] || fail "ro holds $(ls -A ro)"
    holds_source ro/out.cpp
}

# An absolute name as long as the system takes is written, though the
# temporary's would be longer; a link planted on the way is refused however
# long the path it is joined to. In a tree whose absolute path is longer
# than the system takes, a relative output is written new, left alone
# unchanged and replaced whole or not at all, all the same.
case_writes_past_the_longest_absolute_path() {
    mkdir victim || fail "cannot set up"
    victim=$PWD/victim
    # descend LENGTH: makes a folder whose name is LENGTH zeros, and goes in.
    descend() {
        mkdir "$(printf "%0${1}d" 0)" && cd -P "$(printf "%0${1}d" 0)" || fail "cannot set up at ${#PWD}"
    }
    while [ "${#PWD}" -lt 3800 ]; do
        descend 200
    done
    # Folders of 4,039 and 4,092 bytes: a name in the latter of 4,094.
    for length in 4039 4092; do
        descend $((length - ${#PWD} - 1))
    done
    gen 0 --source "$data" 9DB0 9FA5 "$PWD/x"
    holds_source x
    echo old >x || fail "cannot set up"
    gen 0 --source "$data" 9DB0 9FA5 "$PWD/x"
    holds_source x
    rm x && cd .. || fail "cannot clean up"
    # Another's link in a sticky folder, reached through a link of the
    # caller's own whose target, joined to the folder, passes PATH_MAX.
    if [ "$(id -u)" -eq 0 ]; then
        mkdir -m 1777 st && ln -s "$victim" st/p && chown -h 1234 st/p &&
            ln -s "$(printf '%0240d' 0 | sed 's|00|./|g')st/p" L || fail "cannot set up"
        gen 1 --source "$data" 9DB0 9FA5 "$PWD/L/v.cpp"
        said "readings_gen: $PWD/L/v.cpp: cannot write: Permission denied"
        [ -z "$(ls -A "$victim")" ] || fail "the link planted on the way was followed"
        rm -r st L || fail "cannot clean up"
    fi
    while [ "${#PWD}" -le 5000 ]; do
        descend 200
    done
    gen 0 --source "$data" 9DB0 9FA5 out.cpp
    holds_source out.cpp
    touch -d '2001-01-01 00:00:00' . && inode=$(ls -i out.cpp) && stamp=$(stat -c %Y .) || fail "cannot set up"
    gen 0 --source "$data" 9DB0 9FA5 out.cpp
    [ "$(ls -i out.cpp)" = "$inode" ] && [ "$(stat -c %Y .)" = "$stamp" ] || fail "an unchanged output was written"
    echo old >out.cpp || fail "cannot set up"
    gen_limited --source "$data" 9DB0 9FA5 out.cpp
    [ "$(cat out.cpp)" = old ] || fail "a failed run did not leave the output whole"
    gen 0 --source "$data" 9DB0 9FA5 out.cpp
    holds_source out.cpp
    said 'readings_gen: out.cpp: cannot write: File too large'
    only out.cpp
}

case_leaves_no_temporary_file() {
    mkdir dir
    gen 1 --source "$data" 9DB0 9FA5 dir
    gen 1 --source "$data" 9DB0 9FA5 missing/out.cpp
    gen 1 --source "$fixtures/broken_readings.txt" 4E00 4E63 out.cpp
    gen 1 --literals out.cpp "$data" 9DB0 9FA5 "$fixtures/broken_readings.txt" 4E00 4E63
    said "readings_gen: dir: cannot write: Is a directory
readings_gen: missing/out.cpp: cannot write: No such file or directory
$fixtures/broken_readings.txt:5: pinyin \"qǐa\": tone mark on the wrong letter
$fixtures/broken_readings.txt:5: file ends before U+4E04: the range runs to U+4E63
$fixtures/broken_readings.txt:5: pinyin \"qǐa\": tone mark on the wrong letter
$fixtures/broken_readings.txt:5: file ends before U+4E04: the range runs to U+4E63"
    # Past the file size limit, with SIGXFSZ at its default when the run
    # starts: the program ignores it, so that the write fails with a message.
    echo old >out.cpp || fail "cannot set up"
    (
        ulimit -c 0
        ulimit -f 1
        exec env --default-signal=XFSZ "$program" --source "$data" 9DB0 9FA5 out.cpp 2>>"$said_file"
    )
    status=$?
    [ "$status" -eq 1 ] || fail "a write past the file size limit ended readings_gen with status $status"
    said 'readings_gen: out.cpp: cannot write: File too large'
    [ "$(cat out.cpp)" = old ] || fail "a failed run did not leave the output whole"
    # A name that ends in a slash names a folder; a folder where no temporary
    # may be made (as root, without the privilege to write any folder).
    mkdir ro && echo old >ro/out.cpp && chmod 555 ro || fail "cannot set up"
    gen 1 --source "$data" 9DB0 9FA5 new.cpp/
    gen 1 --source "$data" 9DB0 9FA5 out.cpp/
    [ "$(id -u)" -ne 0 ] || as="setpriv --bounding-set=-dac_override --"
    gen 1 --source "$data" 9DB0 9FA5 ro/out.cpp
    as=
    said 'readings_gen: new.cpp/: cannot write: Is a directory
readings_gen: out.cpp/: cannot write: Not a directory
readings_gen: ro/out.cpp: cannot write: Permission denied'
    [ "$(cat out.cpp)" = old ] && [ "$(ls -A ro)" = out.cpp ] && [ "$(cat ro/out.cpp)" = old ] &&
        chmod 755 ro && rm -r ro || fail "out.cpp or ro/out.cpp was written, or ro holds $(ls -A ro)"
    # A rename refused (the output made a folder while the run is held).
    held_run
    rm out.cpp && mkdir out.cpp && echo kept >out.cpp/kept.txt || fail "cannot set up"
    ended "status 1"
    said 'readings_gen: out.cpp: cannot write: Is a directory'
    [ "$(cat out.cpp/kept.txt)" = kept ] || fail "the folder put in place of the output was changed"
    # A folder on the way swapped for another's link while the run is held:
    # the output lands in the folder walked, nothing where the link leads.
    mkdir -m 1777 race && mkdir race/d victim && held=race/d/v.cpp || fail "cannot set up"
    held_run
    mv race/d race/walked && ln -s ../victim race/d && { [ "$(id -u)" -ne 0 ] || chown -h 1234 race/d; } ||
        fail "cannot set up"
    ended "status 0"
    holds_source race/walked/v.cpp
    [ -z "$(ls -A victim)" ] && [ "$(ls -A race/walked)" = v.cpp ] ||
        fail "the folder walked holds $(ls -A race/walked), the link's target $(ls -A victim)"
    rm -r race victim && held=out.cpp || fail "cannot clean up"
    # Where a temporary cannot be removed (a folder where nothing may be, as
    # root can make one), the message names it.
    if [ "$(id -u)" -eq 0 ]; then
        mkdir append_only && echo old >append_only/out.cpp && chattr +a append_only || fail "cannot set up"
        for limit in unlimited 1; do
            (
                ulimit -f "$limit"
                gen 1 --source "$data" 9DB0 9FA5 append_only/out.cpp
            ) || exit 1
            left=$(ls -A append_only | grep -vx out.cpp | grep -vxF "${left:-}")
            [ "$limit" = 1 ] && write='File too large' || write='Operation not permitted'
            said "readings_gen: append_only/out.cpp: cannot write: $write; \
cannot remove the temporary append_only/$left: Operation not permitted"
        done
        chattr -a append_only || fail "cannot clean up"
        [ "$(cat append_only/out.cpp)" = old ] && rm -r append_only || fail "append_only/out.cpp was changed"
    fi
    only dir ended hold hold.so out.cpp run.pid
}

# Runs readings_gen on $held (out.cpp unless set) in the background as $pid,
# with the signal dispositions env gets as arguments, and waits until its
# temporary exists beside it:
# the hold library holds its first write until `ended`. A parent of its own
# (perl, which every Debian has) writes how it ended to the file "ended":
# "signal N" or "status N", which a shell's status (128 + N for both) cannot
# tell apart. The library is preloaded by a name without blanks, which the
# loader takes as separators; AddressSanitizer, which wants its runtime loaded
# first, is told to let the library come first.
held_run() {
    { [ -p hold ] || mkfifo hold; } && ln -sfn "$hold_library" hold.so && rm -f run.pid ended && holding=$PWD/hold ||
        fail "cannot set up"
    perl -e 'defined(my $run = fork) or die "fork: $!\n";
        if ($run == 0) {
            open(my $id, ">", "run.pid") or die "run.pid: $!\n";
            print($id "$$\n") && close($id) or die "run.pid: $!\n";
            exec { $ARGV[0] } @ARGV or die "exec: $!\n";
        }
        waitpid($run, 0) == $run or die "waitpid: $!\n";
        my $how = ($? & 127) ? "signal " . ($? & 127) : "status " . ($? >> 8);
        open(my $end, ">", "ended") or die "ended: $!\n";
        print($end $how) && close($end) or die "ended: $!\n";' \
        env "$@" LD_PRELOAD=./hold.so ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        "$program" --source "$data" 9DB0 9FA5 "$held" 2>>"$said_file" &
    parent=$!
    tries=0
    until ls -A "$(dirname "$held")" | grep -q '^readings_gen\.'; do
        kill -0 "$parent" 2>/dev/null || fail "readings_gen ended before it made its temporary: $(cat "$said_file")"
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ]; then
            kill -s KILL "$(cat run.pid)"
            fail "no temporary for $held after a minute"
        fi
        sleep 0.1
    done
    pid=$(cat run.pid)
}

# ended HOW: lets the held run go on, waits for it to end, and checks that it
# ended HOW ("signal N" or "status N"). The FIFO opened for reading and
# writing never blocks the case, whether the run is there or not.
ended() {
    : 1<>hold
    holding=
    wait "$parent" || fail "the parent of the held run failed: $(cat "$said_file")"
    [ "$(cat ended)" = "$1" ] || fail "the held run ended by $(cat ended), not $1: $(cat "$said_file")"
}

# A run ended by SIGINT, SIGTERM or SIGHUP removes its temporary, leaves the
# old output whole and dies by that signal, which the handler raises again
# before the run is let go: a shell loop around it stops at Ctrl-C.
case_removes_its_temporary_on_a_signal() {
    mkdir in && held=in/out.cpp || fail "cannot set up"
    for signal in INT:2 TERM:15 HUP:1; do
        echo old >in/out.cpp || fail "cannot set up"
        # A background job starts with SIGINT ignored; SIGHUP is made the
        # default for a test run under nohup.
        held_run --default-signal=INT,TERM,HUP
        # Others may not open the new text while it is written.
        [ "$(stat -c %a in/readings_gen.*)" = 600 ] ||
            fail "the temporary has mode $(stat -c %a in/readings_gen.*), not 600"
        kill -s "${signal%:*}" "$pid" || fail "cannot signal readings_gen"
        ended "signal ${signal#*:}"
        [ "$(cat in/out.cpp)" = old ] || fail "SIG${signal%:*} did not leave the output whole"
        [ "$(ls -A in)" = out.cpp ] || fail "SIG${signal%:*} left in holding $(ls -A in)"
        only ended hold hold.so in run.pid
    done
    rm -r in && held=out.cpp || fail "cannot clean up"
    said ''
    # A temporary that the signal's handler cannot remove is named.
    if [ "$(id -u)" -eq 0 ]; then
        mkdir append_only && cd append_only && echo old >out.cpp || fail "cannot set up"
        held_run --default-signal=TERM
        chattr +a . && kill -s TERM "$pid" || fail "cannot set up"
        ended "signal 15"
        left=$(ls -A | grep '^readings_gen\.')
        chattr -a . && cd .. || fail "cannot clean up"
        said "readings_gen: cannot remove the temporary $left"
        [ "$(cat append_only/out.cpp)" = old ] && rm -r append_only || fail "append_only/out.cpp was changed"
    fi
}

# A signal ignored when the run starts, as a script's background job ignores
# SIGINT, stays ignored: the run goes on and writes its output.
case_keeps_ignored_signals_ignored() {
    held_run --ignore-signal=INT,TERM,HUP
    kill -s INT "$pid" && kill -s TERM "$pid" && kill -s HUP "$pid" || fail "cannot signal readings_gen"
    ended "status 0"
    holds_source out.cpp
    said ''
    only ended hold hold.so out.cpp run.pid
}

# The first line names the command: every argument but the output, quoted,
# with what would break the line (a line end above all), the quote and bytes
# that are not UTF-8 shown by their numbers. The rest is the source as ever.
case_names_its_command_in_the_first_line() {
    named=$(printf 'd\n#error injected\n"\377.txt') && output=$(printf 'gen\n#error injected\n.cpp') &&
        cp "$data" "$named" || fail "cannot set up"
    gen 0 --source "$named" 9DB0 9FA5 "$output"
    [ "$(head -n 1 "$output")" = '// Generated by: readings_gen "--source" "d<U+000A>#error injected<U+000A><U+0022><0xff>.txt" "9DB0" "9FA5"' ] ||
        fail "the first line is $(head -n 1 "$output")"
    tail -n +2 "$output" >rest && tail -n +2 "$reference" | cmp -s - rest ||
        fail "below its first line, the source is not the data file's"
    gen 0 --list "$output" 4E00:9FA5
    [ "$(head -n 1 "$output")" = '// Generated by: readings_gen "--list" "4E00:9FA5"' ] ||
        fail "the first line of the list is $(head -n 1 "$output")"
    said ''
}

# Runs that write one output at once all succeed, and leave the whole text
# of one of them, whether they differ (two spellings of the data file) or not.
case_concurrent_runs_leave_one_whole_output() {
    cp "$data" d.txt || fail "cannot set up"
    gen 0 --source d.txt 9DB0 9FA5 race.cpp
    mv race.cpp one.txt
    gen 0 --source ./d.txt 9DB0 9FA5 race.cpp
    mv race.cpp other.txt
    round=0
    while [ "$round" -lt 20 ]; do
        echo old >race.cpp
        pids=
        for path in d.txt ./d.txt d.txt ./d.txt; do
            "$program" --source "$path" 9DB0 9FA5 race.cpp 2>>"$said_file" &
            pids="$pids $!"
        done
        for pid in $pids; do
            wait "$pid" || fail "round $round: a run failed: $(cat "$said_file")"
        done
        cmp -s race.cpp one.txt || cmp -s race.cpp other.txt || fail "round $round: race.cpp is not one run's whole text"
        round=$((round + 1))
    done
    said ''
    only d.txt one.txt other.txt race.cpp
}

case_fails_when_standard_output_fails() {
    gen 0 --check "$data" 9DB0 9FA5 >check.txt
    [ "$(cat check.txt)" = "$data: 502 rows, all well-formed" ] || fail "--check printed $(cat check.txt)"
    ln -s /dev/full full || fail "cannot set up"
    for mode in --help -h --check; do
        [ "$mode" != --check ] || set -- "$data" 9DB0 9FA5
        gen 1 "$mode" "$@" >full
        gen 1 "$mode" "$@" >&-
        said 'readings_gen: standard output: cannot write: No space left on device
readings_gen: standard output: cannot write: Bad file descriptor'
    done
}

type "case_$name" >/dev/null 2>&1 || fail "no such case"
# A case cut short may have left a folder that cannot be written or
# searched, or one where nothing may be removed (as root made it).
[ ! -d "$work" ] || { chattr -R -a "$work" 2>/dev/null; chmod -R u+rwx "$work"; }
rm -rf "$work" "$said_file" "$reference" && mkdir -p "$work" && cd "$work" || fail "cannot make $work"
: >"$said_file"
"$program" --source "$data" 9DB0 9FA5 "$reference" || fail "cannot write the reference source"
"case_$name"
