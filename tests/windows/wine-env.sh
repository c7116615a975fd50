# What every Wine run of the tests shares; sourced with prefix set to the
# Wine prefix's absolute path. No Mono or Gecko installer prompts: nothing
# here needs them.
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Debian's Wine loader sits at a fixed address (0x7d000000), with no
# preloader to hold the page at 0x7ffe0000 (the shared user data) that Wine
# then maps there for itself. The kernel puts the loader's heap anywhere
# within 1 GB above it, and on that page about one start in a few thousand:
# Wine then ends with exit code 1 before the program runs, saying why only
# in a message that WINEDEBUG=-all hides. Without the kernel's address-space
# randomisation the heap follows the loader. A system that does not allow
# turning it off (some containers) runs Wine as it is.
wine_layout=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  wine_layout=(setarch "$(uname -m)" -R)
fi
