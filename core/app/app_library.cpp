// The shared library the runner loads: its entry table is exported from here.
