#include "window/user_guide.hpp"

namespace tandrel {

QString userGuideHtml()
{
    return QStringLiteral(R"HTML(
<h3>Tandrel User Information</h3>
<p>Tandrel runs a command once for each file of a list, normally corvaneV4 in automatic mode, which
recalculates a scenario file and saves it in place. After each command it can pull values out of the file
into one output text file, with the template typed in the box at the bottom.</p>

<h4>Building the list of files</h4>
<p>Choose the volume and the folder at the top left. The file list shows the files of that folder that
match the pattern (<tt>*.QVR</tt> at each start; several patterns can be given, separated by
<tt>;</tt>). <b>&gt;&gt;</b> copies all files shown to &quot;Files to Be Processed:&quot;, <b>&gt;</b> (or
a double-click) the highlighted file; <b>&lt;</b> (or a double-click in the list) removes the highlighted
entry, <b>&lt;&lt;</b> empties the list. A file may stand in the list more than once and is then
processed once for each entry.</p>
<p><b>Add Files, Recurseing Current Folder</b> adds the matching files of the current folder and of all
its subfolders. Here the pattern is one pattern and is compared with as many characters at the end of
each file name as it has, in any letter case: <tt>*.QVR</tt> takes every name ending in .qvr, while
<tt>A*.QVR</tt> is tried on the last six characters only. Wildcards: <tt>*</tt> any characters,
<tt>?</tt> one character, <tt>#</tt> one digit, <tt>[list]</tt> one character of the list,
<tt>[!list]</tt> one character not in it.</p>

<h4>Output file</h4>
<p>The values go into the file shown after &quot;Output File:&quot;; <b>Browse</b> chooses another. It
must be an empty file or a text file. A relative path is taken from the folder Tandrel was started in.</p>

<h4>Run command</h4>
<p>Type the command line with <tt>%1</tt> where the file's full path goes, for example<br>
<tt>/opt/corvane/bin/corvaneV4 /home/me/Corvane.ini CALC:%1 NOABOUT</tt></p>
<p>The command line is split into the program and its arguments at blanks first (text inside double or
single quotes stays together), and only then is <tt>%1</tt> replaced by the path. The program is started
directly, never through a shell, so the path always arrives as exactly one argument, or as part of one as
in <tt>CALC:%1</tt>, whatever it holds: blanks, quotes, <tt>;</tt>, <tt>$</tt> or <tt>&amp;</tt>.
Quoting it as <tt>"%1"</tt> does no harm. To use shell features, call the shell yourself and pass the
path as an argument of its own, never inside the script text:<br>
<tt>sh -c 'mytool "$1" &gt; "$1.log"' sh %1</tt></p>
<p>A command that cannot be started, that crashes or that ends with an exit code other than 0 is
reported for that file, its values are not extracted, and the run goes on with the next file.</p>

<h4>Check boxes and running</h4>
<p><b>Run Command before processing file</b>: run the command for each file. <b>Process the Files using
the format below</b>: extract values from each file with the template. <b>Begin Processing</b> works
through the list as it stands when pressed; the command line, the check boxes and the template are read
again for each file. <b>Cancel Run</b> stops the run between files: a command already started runs to
its end and its file's values are extracted first. Closing the window during a run cancels it in the same
way and closes the window afterwards. At the end a message says &quot;Process complete&quot; or how many
files were processed before a cancel, with one line for each file that failed and why. The output file is
replaced only by a whole file: when the disk is full, the file too large or the file system reports a
write error as the file is finished, it is left as it was and the file's line says &quot;the output file
could not be written&quot; with the system's reason. Runs sharing one output file (several
<tt>Tandrel --run</tt> jobs at once) take turns with it: each holds a lock file beside it, named like it
with <tt>.lock</tt> added, from reading the output to replacing it, so no run's lines are lost. A run that
waits ten minutes for the lock reports the file with &quot;the output file is held by another run&quot;;
the lock of a run on this computer that has ended is taken over.</p>

<h4>Settings files</h4>
<p>Everything set in this window except the pattern is kept in a settings file, written when the window
closes and when a run starts. Name the settings file on the command line (<tt>Tandrel
/projects/riser/Riser.INI</tt>; any name holding &quot;.INI&quot; in any letter case), so that different
projects keep their own lists, commands and templates. Without one, Tandrel.INI in the program's folder
is used; it is created the first time the window closes.</p>
<p><tt>Tandrel --run settings.INI</tt> runs the list of a settings file without a window, as Begin
Processing would, with its messages on standard output and standard error. Its exit status is 0 when
every file ran and its values were extracted, 1 when a file failed or the run was cancelled (Ctrl+C or
SIGTERM cancels between files), and 2 when the settings file is missing.</p>

<h4>Template</h4>
<p>Each line of the template is expanded for each file; text outside square brackets is copied as it
stands, and a token in square brackets is replaced:</p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><td><tt>[KEY]</tt></td><td>the value of the first line holding KEY anywhere: what follows its first
&quot;=&quot; up to the end of the line (blanks included), the whole line when it has no &quot;=&quot;,
KEY itself when KEY is not found</td></tr>
<tr><td><tt>[KEY~n]</tt></td><td>field n (from 1) of that value, divided as the DIV tokens set; empty
when the value has fewer fields</td></tr>
<tr><td><tt>[FILENAME]</tt></td><td>the full path of the file</td></tr>
<tr><td><tt>[TAB]</tt></td><td>a TAB character</td></tr>
<tr><td><tt>[CRLF]</tt></td><td>a line break</td></tr>
<tr><td><tt>[EOSCRLF]</tt></td><td>values end at the end of their line (the start setting)</td></tr>
<tr><td><tt>[EOSCR]</tt></td><td>values end at the next CR</td></tr>
<tr><td><tt>[EOSLF]</tt></td><td>values end at the next LF</td></tr>
<tr><td><tt>[EOSTAB]</tt></td><td>values end at the next TAB, also on a later line</td></tr>
<tr><td><tt>[DIVTAB]</tt></td><td>fields of <tt>~n</tt> are divided at TABs (the start setting)</td></tr>
<tr><td><tt>[DIVSPACE]</tt></td><td>fields are divided at blanks; a run of blanks counts as one</td></tr>
<tr><td><tt>[DIV~c]</tt></td><td>fields are divided at the character c, for example <tt>[DIV~,]</tt></td></tr>
<tr><td><tt>[STRIPLEADTABS]</tt></td><td>remove blanks and leading TABs from the values that follow</td></tr>
<tr><td><tt>[STRIPENDTABS]</tt></td><td>remove blanks and trailing TABs from the values that follow</td></tr>
<tr><td><tt>[CLEARSTRIP]</tt></td><td>stop stripping</td></tr>
<tr><td><tt>[COLUMNOUTPUT]</tt></td><td>anywhere in the template: write each file as a column instead of rows</td></tr>
<tr><td><tt>[BEGINREPEAT:n]</tt>&hellip;<tt>[ENDREPEAT]</tt></td><td>repeat the text between them,
each pass searching on after the last value found, until a key is not found or after n passes (0: no
limit); text before the block on the same line is repeated with each pass</td></tr>
</table>
<p>A token setting holds for the rest of the file's template; each file starts again with values ending at
the line end, fields divided at TABs and no stripping. Keys are compared exactly, in any position of a
line, so write a repeat block's keys in the order they stand in the file. Values and paths are copied as
they are: brackets inside them are not tokens.</p>
<p>In row output each file adds an empty line and then one line for each template line. In column output
each file adds a column at the right of the output file's lines (put <tt>[TAB]</tt> at the start of the
template's lines to separate the columns); leading blanks of the values are dropped.</p>

<h4>Example</h4>
<p>Input file <tt>/runs/riser.qvr</tt>:</p>
<pre style="white-space: pre-wrap">ANALYSISTITLE = Riser girth weld
OUTPUTRECORDCNT = 2
OUTPUTREC = 1
OUTPUTREC_PIVNAME = 1.5
OUTPUTREC_LIFE:1 = 24000
OUTPUTREC = 2
OUTPUTREC_PIVNAME = 3
OUTPUTREC_LIFE:1 = 9100</pre>
<p>Template:</p>
<pre style="white-space: pre-wrap">[STRIPLEADTABS][FILENAME][TAB][ANALYSISTITLE]
[BEGINREPEAT:0][OUTPUTREC_PIVNAME][TAB][OUTPUTREC_LIFE:1][CRLF][ENDREPEAT]</pre>
<p>Output (&rarr; stands for a TAB), between an empty line and the empty line left by the last [CRLF]:</p>
<pre style="white-space: pre-wrap">/runs/riser.qvr&rarr;Riser girth weld
1.5&rarr;24000
3&rarr;9100</pre>
)HTML");
}

}  // namespace tandrel
