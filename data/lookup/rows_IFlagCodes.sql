-- Texts of the computation library codes. idx is the code plus the offset of the entry
-- point that returned it: 10000 stress-strain curve, 11000 J-R curve, 12000 fatigue
-- crack growth rate, 13000 weld toe stress profiles, 14000 analysis set-up check,
-- 60000 + 10 x code load scaling, 70000 bend SCF. A flaw stage termination code
-- (lflag) is at + code, a run termination code (lstop) at - code.

-- Analysis Termination
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(-302, 'Allowable flaw search: even the smallest flaw (0.001 t) fails before the design life; the result is the lower bound of the search.', 'Analysis Termination'),
(-301, 'Allowable flaw search: even the largest admissible flaw lasts the design life; the result is the upper bound of the search.', 'Analysis Termination'),
(-233, 'Clad pipe, through-wall flaw: J at the crack tip is at or above the fracture toughness (J) at the final size.', 'Analysis Termination'),
(-232, 'Embedded flaw: J is at or above the fracture toughness (J) at the final size.', 'Analysis Termination'),
(-231, 'J at the deepest point (crack tip) is at or above the fracture toughness (J) at the final size.', 'Analysis Termination'),
(-230, 'Through-wall flaw: J at the crack tip reached the fracture toughness (J).', 'Analysis Termination'),
(-229, 'Embedded flaw: J at the far tip reached the fracture toughness (J).', 'Analysis Termination'),
(-228, 'Surface flaw: J at the deepest point reached the fracture toughness (J).', 'Analysis Termination'),
(-203, 'The growth needed more sub-steps or reeling half-cycles than one calculation allows (far more than any real load history or number of reels needs): the growth was stopped and the sizes are not a result. Check the flaw size, loads, cycles, number of reels and growth law.', 'Analysis Termination'),
(-202, 'A fracture or a flaw size limit was met inside a period cut into more than 1000 sub-steps: the growth was stopped there.', 'Analysis Termination'),
(-200, 'The ligament of the embedded flaw became negative.', 'Analysis Termination'),
(-107, 'Load capacity: no critical load factor found: J under the static loads and the residual stress alone stays above the tearing resistance over the valid tear length of the J-R curve (or up to a size limit of the solutions), or no step of the tearing scan converged, or no factor up to the bound of the search (2.5 times the yield stress) brings J to the fracture toughness (J). The initiation load factor shown is the one found, 0 where J under the static loads and the residual stress alone reaches the fracture toughness.', 'Analysis Termination'),
(-106, 'Load capacity: the tearing scan at the far tip governs and ended on a flaw size limit or without convergence.', 'Analysis Termination'),
(-105, 'Load capacity: the tearing scan at the deepest point ended on a flaw size limit or without convergence.', 'Analysis Termination'),
(-103, 'The tear at the deepest point exceeds the valid tear length of the J-R curve.', 'Analysis Termination'),
(-102, 'The ductile tearing calculation reached a flaw size limit or the end of the J-R curve.', 'Analysis Termination'),
(-101, 'Load capacity: ductile instability at the initiation of tearing.', 'Analysis Termination'),
(-100, 'Ductile instability at the initiation of tearing: the critical size is the size without tearing.', 'Analysis Termination'),
(-93, 'Clad pipe, embedded flaw: J at the length tip reached the fracture toughness (J) at the final size.', 'Analysis Termination'),
(-92, 'Clad pipe, surface flaw: J at the surface point reached the fracture toughness (J) at the final size.', 'Analysis Termination'),
(-91, 'Clad pipe, embedded flaw: J at the length tip reached the fracture toughness (J) of its layer.', 'Analysis Termination'),
(-90, 'J at the surface point (length tip) reached the fracture toughness (J).', 'Analysis Termination'),
(-51, 'A flaw size ratio of the size limit test became negative.', 'Analysis Termination'),
(-45, 'Embedded flaw: J at the near tip reached the fracture toughness (J) at the start of the flaw stage.', 'Analysis Termination'),
(-44, 'J reached the fracture toughness (J) at the start of the flaw stage.', 'Analysis Termination'),
(-43, 'Embedded flaw: J at the near tip reached the fracture toughness (J).', 'Analysis Termination'),
(-38, 'Embedded flaw reached its size limit with the far tip beyond the opposite surface.', 'Analysis Termination'),
(-32, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule at the end of the phase or reel.', 'Analysis Termination'),
(-31, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule during the reeling strain step.', 'Analysis Termination'),
(-30, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule before the reeling strain step.', 'Analysis Termination'),
(-22, 'The flaw reached a size limit of the solutions at the end of a period.', 'Analysis Termination'),
(-19, 'Flaw size search (second pass): no convergence.', 'Analysis Termination'),
(-18, 'Flaw size search (second pass): the flaw left the size limits of the solutions.', 'Analysis Termination'),
(-17, 'Flaw size search: no convergence.', 'Analysis Termination'),
(-16, 'Flaw size search: the flaw left the size limits of the solutions.', 'Analysis Termination'),
(-14, 'The flaw met a re-characterisation rule at the end of the reeling phase or reel.', 'Analysis Termination'),
(-12, 'The grown flaw met a re-characterisation rule during the reeling strain step.', 'Analysis Termination'),
(-11, 'The flaw met a re-characterisation rule before the reeling strain step.', 'Analysis Termination'),
(-5, 'Delta K or R during the service calculation is outside the specified ranges.', 'Analysis Termination'),
(-4, 'The number of iterations was exceeded and no solution was found.', 'Analysis Termination'),
(-3, 'The stable ductile tear reached a flaw size limit of the solutions or the end of the J-R curve''s valid range.', 'Analysis Termination'),
(-2, 'Flaw transition: an embedded flaw breaking through to the far surface.', 'Analysis Termination'),
(-1, 'Flaw transition: a surface flaw deeper than 0.825 t, a through-wall flaw longer than 0.825 pi Rm, or an embedded flaw breaking through to its near surface.', 'Analysis Termination');

-- Flaw Stage Termination
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(1, 'Flaw transition: a surface flaw deeper than 0.825 t, a through-wall flaw longer than 0.825 pi Rm, or an embedded flaw breaking through to its near surface.', 'Flaw Stage Termination'),
(2, 'Flaw transition: an embedded flaw breaking through to the far surface.', 'Flaw Stage Termination'),
(3, 'The stable ductile tear reached a flaw size limit of the solutions or the end of the J-R curve''s valid range.', 'Flaw Stage Termination'),
(11, 'The flaw met a re-characterisation rule before the reeling strain step.', 'Flaw Stage Termination'),
(12, 'The grown flaw met a re-characterisation rule during the reeling strain step.', 'Flaw Stage Termination'),
(14, 'The flaw met a re-characterisation rule at the end of the reeling phase or reel.', 'Flaw Stage Termination'),
(16, 'Flaw size search: the flaw left the size limits of the solutions.', 'Flaw Stage Termination'),
(17, 'Flaw size search: no convergence.', 'Flaw Stage Termination'),
(18, 'Flaw size search (second pass): the flaw left the size limits of the solutions.', 'Flaw Stage Termination'),
(19, 'Flaw size search (second pass): no convergence.', 'Flaw Stage Termination'),
(22, 'The flaw reached a size limit of the solutions at the end of a period.', 'Flaw Stage Termination'),
(30, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule before the reeling strain step.', 'Flaw Stage Termination'),
(31, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule during the reeling strain step.', 'Flaw Stage Termination'),
(32, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule at the end of the phase or reel.', 'Flaw Stage Termination'),
(38, 'Embedded flaw reached its size limit with the far tip beyond the opposite surface.', 'Flaw Stage Termination'),
(43, 'Embedded flaw: J at the near tip reached the fracture toughness (J).', 'Flaw Stage Termination'),
(44, 'J reached the fracture toughness (J) at the start of the flaw stage.', 'Flaw Stage Termination'),
(45, 'Embedded flaw: J at the near tip reached the fracture toughness (J) at the start of the flaw stage.', 'Flaw Stage Termination'),
(51, 'A flaw size ratio of the size limit test became negative.', 'Flaw Stage Termination'),
(90, 'J at the surface point (length tip) reached the fracture toughness (J).', 'Flaw Stage Termination'),
(91, 'Clad pipe, embedded flaw: J at the length tip reached the fracture toughness (J) of its layer.', 'Flaw Stage Termination'),
(92, 'Clad pipe, surface flaw: J at the surface point reached the fracture toughness (J) at the final size.', 'Flaw Stage Termination'),
(93, 'Clad pipe, embedded flaw: J at the length tip reached the fracture toughness (J) at the final size.', 'Flaw Stage Termination'),
(100, 'Ductile instability at the initiation of tearing: the critical size is the size without tearing.', 'Flaw Stage Termination'),
(101, 'Load capacity: ductile instability at the initiation of tearing.', 'Flaw Stage Termination'),
(103, 'The tear at the deepest point exceeds the valid tear length of the J-R curve.', 'Flaw Stage Termination'),
(105, 'Load capacity: the tearing scan at the deepest point ended on a flaw size limit or without convergence.', 'Flaw Stage Termination'),
(106, 'Load capacity: the tearing scan at the far tip governs and ended on a flaw size limit or without convergence.', 'Flaw Stage Termination'),
(107, 'Load capacity: no critical load factor found: J under the static loads and the residual stress alone stays above the tearing resistance over the valid tear length of the J-R curve (or up to a size limit of the solutions), or no step of the tearing scan converged, or no factor up to the bound of the search (2.5 times the yield stress) brings J to the fracture toughness (J). The initiation load factor shown is the one found, 0 where J under the static loads and the residual stress alone reaches the fracture toughness.', 'Flaw Stage Termination'),
(200, 'The ligament of the embedded flaw became negative.', 'Flaw Stage Termination'),
(202, 'A fracture or a flaw size limit was met inside a period cut into more than 1000 sub-steps: the growth was stopped there.', 'Flaw Stage Termination'),
(203, 'The growth needed more sub-steps or reeling half-cycles than one calculation allows (far more than any real load history or number of reels needs): the growth was stopped and the sizes are not a result. Check the flaw size, loads, cycles, number of reels and growth law.', 'Flaw Stage Termination'),
(228, 'Surface flaw: J at the deepest point reached the fracture toughness (J).', 'Flaw Stage Termination'),
(229, 'Embedded flaw: J at the far tip reached the fracture toughness (J).', 'Flaw Stage Termination'),
(230, 'Through-wall flaw: J at the crack tip reached the fracture toughness (J).', 'Flaw Stage Termination'),
(231, 'J at the deepest point (crack tip) is at or above the fracture toughness (J) at the final size.', 'Flaw Stage Termination'),
(232, 'Embedded flaw: J is at or above the fracture toughness (J) at the final size.', 'Flaw Stage Termination'),
(233, 'Clad pipe, through-wall flaw: J at the crack tip is at or above the fracture toughness (J) at the final size.', 'Flaw Stage Termination'),
(301, 'Allowable flaw search: even the largest admissible flaw lasts the design life; the result is the upper bound of the search.', 'Flaw Stage Termination'),
(302, 'Allowable flaw search: even the smallest flaw (0.001 t) fails before the design life; the result is the lower bound of the search.', 'Flaw Stage Termination');

-- Stress-Strain Curve
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(10001, 'Elastic modulus E is zero or negative.', 'Stress-Strain Curve'),
(10002, 'Ramberg-Osgood coefficient is zero or negative.', 'Stress-Strain Curve'),
(10003, 'Ramberg-Osgood exponent is zero or negative.', 'Stress-Strain Curve'),
(10004, 'Ramberg-Osgood yield stress is negative.', 'Stress-Strain Curve'),
(10005, 'A stress of the table is negative.', 'Stress-Strain Curve'),
(10006, 'The stresses of the table are not in increasing order.', 'Stress-Strain Curve'),
(10007, 'A plastic strain of the table is negative.', 'Stress-Strain Curve'),
(10008, 'The plastic strains of the table are not in increasing order.', 'Stress-Strain Curve'),
(10009, 'Ramberg-Osgood exponent must be greater than 1.', 'Stress-Strain Curve'),
(10010, 'Ramberg-Osgood yield stress is zero.', 'Stress-Strain Curve'),
(10011, 'The table needs between 2 and 101 rows.', 'Stress-Strain Curve'),
(10012, 'The Ramberg-Osgood constants give no curve below a plastic strain of 0.2.', 'Stress-Strain Curve'),
(10013, 'Ramberg-Osgood yield stress or elastic modulus is out of range: the curve''s stresses exceed the largest number.', 'Stress-Strain Curve'),
(10014, 'A stress of the table is out of range: the curve''s stresses exceed the largest number.', 'Stress-Strain Curve'),
(10099, 'The calculation stopped inside the library (internal stop); its message is in the console output.', 'Stress-Strain Curve');

-- J-R Curve
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(11001, 'Poisson''s ratio is less than 0.', 'J-R Curve'),
(11002, 'Poisson''s ratio is greater than 0.5.', 'J-R Curve'),
(11003, 'Young''s modulus is zero or negative.', 'J-R Curve'),
(11004, 'Yield stress is zero or negative.', 'J-R Curve'),
(11005, 'Toughness is zero or negative.', 'J-R Curve'),
(11006, 'Slope of the J-R curve dJ/da is zero or negative.', 'J-R Curve'),
(11007, 'Saturation tear length is zero or negative.', 'J-R Curve'),
(11008, 'Power-law coefficient is zero or negative.', 'J-R Curve'),
(11009, 'Power-law exponent is zero or negative.', 'J-R Curve'),
(11010, 'The J-R curve form is neither bilinear (0) nor power law (1).', 'J-R Curve'),
(11099, 'The calculation stopped inside the library (internal stop); its message is in the console output.', 'J-R Curve');

-- Fatigue Crack Growth Rate
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(12001, 'Fatigue coefficient C is zero or negative.', 'Fatigue Crack Growth Rate'),
(12002, 'Fatigue exponent m is zero or negative.', 'Fatigue Crack Growth Rate'),
(12003, 'A fatigue growth coefficient A (low or high range) is zero or negative.', 'Fatigue Crack Growth Rate'),
(12004, 'A fatigue growth exponent n (low or high range) is zero or negative.', 'Fatigue Crack Growth Rate'),
(12005, 'The high range exponent equals the low range exponent.', 'Fatigue Crack Growth Rate'),
(12006, 'Delta K threshold is negative.', 'Fatigue Crack Growth Rate'),
(12009, 'Delta K threshold is not below the Delta K at which the two ranges meet.', 'Fatigue Crack Growth Rate'),
(12099, 'The calculation stopped inside the library (internal stop); its message is in the console output.', 'Fatigue Crack Growth Rate');

-- Weld Toe Stress Profiles
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(13001, 'Wall thickness is zero or negative.', 'Weld Toe Stress Profiles'),
(13002, 'Pipe outside diameter is zero or negative.', 'Weld Toe Stress Profiles'),
(13003, 'Weld cap width is negative.', 'Weld Toe Stress Profiles'),
(13004, 'Weld root width is negative.', 'Weld Toe Stress Profiles'),
(13005, 'Bend SCF at the weld cap is less than 1.', 'Weld Toe Stress Profiles'),
(13006, 'The x/t positions of the axial force stress table are not in increasing order.', 'Weld Toe Stress Profiles'),
(13008, 'The x/t positions of the pipe bend stress table are not in increasing order.', 'Weld Toe Stress Profiles'),
(13009, 'An x/t position of the axial force stress table is negative.', 'Weld Toe Stress Profiles'),
(13011, 'An x/t position of the pipe bend stress table is negative.', 'Weld Toe Stress Profiles'),
(13012, 'An x/t position of the axial force stress table is greater than 1.', 'Weld Toe Stress Profiles'),
(13014, 'An x/t position of the pipe bend stress table is greater than 1.', 'Weld Toe Stress Profiles'),
(13015, 'Bend SCF at the weld root is less than 1.', 'Weld Toe Stress Profiles'),
(13016, 'An x/t position of the residual stress table is negative.', 'Weld Toe Stress Profiles'),
(13017, 'An x/t position of the residual stress table is greater than 1.', 'Weld Toe Stress Profiles'),
(13018, 'The x/t positions of the residual stress table are not in increasing order.', 'Weld Toe Stress Profiles'),
(13019, 'The axial force stress table needs between 2 and 101 points.', 'Weld Toe Stress Profiles'),
(13020, 'The pipe bend stress table needs between 2 and 101 points.', 'Weld Toe Stress Profiles'),
(13021, 'The residual stress table holds more than 101 points.', 'Weld Toe Stress Profiles'),
(13022, 'Pipe outside diameter is not greater than the thinner wall: no bend SCF can be computed.', 'Weld Toe Stress Profiles'),
(13023, 'The weld flaw growth path must be 1 to 8 to compute the weld stress distributions.', 'Weld Toe Stress Profiles'),
(13099, 'The calculation stopped inside the library (internal stop); its message is in the console output.', 'Weld Toe Stress Profiles');

-- Analysis Input Check
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(14001, 'Service stress-strain curve: the table stresses do not increase (or the table has fewer than 2 points), or the Ramberg-Osgood constants give no curve.', 'Analysis Input Check'),
(14002, 'Service stress-strain table: the plastic strains do not increase.', 'Analysis Input Check'),
(14003, 'Reeling/installation stress-strain curve: the table stresses do not increase (or the table has fewer than 2 points), or the Ramberg-Osgood constants give no curve.', 'Analysis Input Check'),
(14004, 'Reeling/installation stress-strain table: the plastic strains do not increase.', 'Analysis Input Check'),
(14005, 'Pre-strained reeling stress-strain curve: the table stresses do not increase (or the table has fewer than 2 points), or the Ramberg-Osgood constants give no curve.', 'Analysis Input Check'),
(14006, 'Pre-strained reeling stress-strain table: the plastic strains do not increase.', 'Analysis Input Check'),
(14007, 'Ratcheting stress-strain curve: the table stresses do not increase (or the table has fewer than 2 points), or the Ramberg-Osgood constants give no curve.', 'Analysis Input Check'),
(14008, 'Ratcheting stress-strain table: the plastic strains do not increase.', 'Analysis Input Check'),
(14009, 'Pre-strained ratcheting stress-strain curve: the table stresses do not increase (or the table has fewer than 2 points), or the Ramberg-Osgood constants give no curve.', 'Analysis Input Check'),
(14010, 'Pre-strained ratcheting stress-strain table: the plastic strains do not increase.', 'Analysis Input Check'),
(14011, 'Clad service stress-strain curve: the table stresses do not increase (or the table has fewer than 2 points), or the Ramberg-Osgood constants give no curve.', 'Analysis Input Check'),
(14012, 'Clad service stress-strain table: the plastic strains do not increase.', 'Analysis Input Check'),
(14013, 'Clad reeling/installation stress-strain curve: the table stresses do not increase (or the table has fewer than 2 points), or the Ramberg-Osgood constants give no curve.', 'Analysis Input Check'),
(14014, 'Clad reeling/installation stress-strain table: the plastic strains do not increase.', 'Analysis Input Check'),
(14015, 'Clad ratcheting stress-strain curve: the table stresses do not increase (or the table has fewer than 2 points), or the Ramberg-Osgood constants give no curve.', 'Analysis Input Check'),
(14016, 'Clad ratcheting stress-strain table: the plastic strains do not increase.', 'Analysis Input Check'),
(14017, 'Axial force stress distribution table: the x/t positions do not increase (or the table is empty).', 'Analysis Input Check'),
(14018, 'Pipe bend stress distribution table: the x/t positions do not increase (or the table is empty).', 'Analysis Input Check'),
(14019, 'Residual stress distribution table: the x/t positions do not increase (or the table is empty).', 'Analysis Input Check');

-- Load Scaling
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(60010, 'The load spectrum holds more than 1000 load blocks.', 'Load Scaling'),
(60020, 'The load spectrum holds no load block.', 'Load Scaling'),
(60030, 'Range scale factor is zero or negative.', 'Load Scaling'),
(60040, 'Cycles scale factor is zero or negative.', 'Load Scaling'),
(60990, 'The calculation stopped inside the library (internal stop); its message is in the console output.', 'Load Scaling');

-- Bend SCF
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
(70001, 'Weld cap width is negative.', 'Bend SCF'),
(70002, 'Weld root width is negative.', 'Bend SCF'),
(70003, 'Weld cap width is less than the weld root width.', 'Bend SCF'),
(70004, 'Wall thickness is zero or negative.', 'Bend SCF'),
(70005, 'Clad thickness is negative.', 'Bend SCF'),
(70006, 'Pipe outside diameter is zero or negative.', 'Bend SCF'),
(70007, 'Specified bend SCF at the weld cap is less than 1.', 'Bend SCF'),
(70008, 'Specified bend SCF at the weld root is less than 1.', 'Bend SCF'),
(70009, 'Second wall thickness T is zero or negative.', 'Bend SCF'),
(70011, 'Total eccentricity is negative.', 'Bend SCF'),
(70012, 'Pipe outside diameter is not greater than the thinner wall: no bend SCF can be computed.', 'Bend SCF'),
(70099, 'The calculation stopped inside the library (internal stop); its message is in the console output.', 'Bend SCF');

