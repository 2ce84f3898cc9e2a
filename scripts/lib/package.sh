# Building the Debian package of BRELLIX, shared by scripts/package and the package's test. It only
# builds: whoever calls it has made sure that BUILD_PACKAGES and dpkg-dev are installed. Source it
# after common.sh.

# build_package DIR: builds the game without its tests and benchmarks, with Debian's hardening
# flags, installed under /usr and packed by CPack into DIR, its dependencies taken from the shared
# libraries it links. Prints the package's path last.
build_package() {
    local dir deb
    dir=$(tree_path "$1")
    (
        cd "$PROJECT_ROOT"
        export DEB_BUILD_MAINT_OPTIONS=hardening=+all
        build_tree "$dir" -DCMAKE_BUILD_TYPE=Release -DBRELLIX_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
            -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
            -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    )
    rm -f "$dir"/brellix_*.deb
    (cd "$dir" && cpack -G DEB >cpack.log 2>&1) || {
        cat "$dir/cpack.log"
        return 1
    }
    deb=$(ls "$dir"/brellix_*.deb)
    echo "Package: $deb ($(stat -c %s "$deb") bytes)"
}
