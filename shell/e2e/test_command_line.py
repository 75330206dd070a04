"""The real app's command line: options answered without a window, and what
they do to a Vorla already running."""

from vorla_app import wait_for


def test_options_answer_with_their_exit_codes_and_open_nothing(desktop):
    cases = [
        (["--version"], 0, "Vorla 0.1.0\n", ""),
        (["--help"], 0, "--background", ""),
        (["--bogus"], 2, "", "Unknown option --bogus"),
        (["notes.txt"], 2, "", 'unknown command "notes.txt"'),
        (["--quit"], 1, "", "Vorla is not running."),
    ]
    for args, code, out, err in cases:
        status, stdout, stderr = desktop.run(*args)
        assert status == code, (args, stdout, stderr)
        assert out in stdout and err in stderr, (args, stdout, stderr)
        if code == 2:
            assert "vorla --help" in stderr, args
        if "--help" in args:
            assert "--version" in stdout and "--quit" in stdout
            assert "--export=FILE" in stdout and "--from=YYYY-MM-DD" in stdout and "--format" in stdout
    assert desktop.toplevels() == [], "no window was opened"


def test_background_start_leaves_a_running_vorla_as_it_is(desktop, watcher):
    # With a tray, closing the main window hides it rather than minimising it.
    first = desktop.start()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    desktop.request_close(main[0])
    wait_for(lambda: not desktop.window_of_size(800, 600)[4], what="main to hide")

    assert desktop.run("--background")[0] == 0
    assert not desktop.window_of_size(800, 600)[4], "a background start brings nothing forward"
    assert first.process.poll() is None
